// The sale in progress kept on the disk: written whole, read back from the catalogue as it
// is now, and a torn or foreign file ignored with a log line.
#include "core/services/CarrinhoGuardado.h"
#include "core/platform/KnownFolders.h"

#include "LojaTeste.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace pdv {
namespace {

// Global because Qt's message handler is a plain function pointer and cannot carry a list of its
// own; each case clears it before reading, so the count belongs to that case alone.
QStringList logCapturado;
void capturar(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    logCapturado.append(msg);
}

QString arquivo()
{
    return QDir(appDataFolder()).filePath(QStringLiteral("venda-em-andamento.json"));
}

TEST(CarrinhoGuardado, ComesBackFromTheCatalogueAsItIsNowWithoutInactiveOrDeletedProducts)
{
    test::TempHome home;
    const Produto anel = test::criarProduto(QStringLiteral("Anel"), 2000, 10);
    const Produto colar = test::criarProduto(QStringLiteral("Colar"), 3000, 10);
    const Produto brinco = test::criarProduto(QStringLiteral("Brinco"), 1500, 10);
    Carrinho carrinho;
    carrinho.addItem(anel, 2);
    carrinho.setDescontoItem(anel.id, DescontoModo::percentual, QStringLiteral("10"));
    carrinho.addItem(brinco, 3);
    carrinho.addItem(colar, 1);
    // Same product under an id no row has. "Pulseira" was never in the catalogue either, so when
    // the name turns up in deixados below it can only have come from the saved file.
    Produto sumido = colar;
    sumido.id = 999;
    sumido.nome = QStringLiteral("Pulseira");
    carrinho.addItem(sumido, 1); // deleted meanwhile: never in this catalogue
    gravarCarrinhoGuardado(conteudoCarrinhoGuardado(carrinho));

    // Both changes come after the save. The cart was written while the ring cost 2000, so reading
    // back 2500 shows that the price is taken from the catalogue, while quantity and discount come
    // from the file.
    test::sql(QStringLiteral("UPDATE produtos SET preco_venda = 2500 WHERE id = ?"), {anel.id});
    test::sql(QStringLiteral("UPDATE produtos SET ativo = 0 WHERE id = ?"), {brinco.id});

    const auto venda = recuperarCarrinhoGuardado();
    ASSERT_TRUE(venda.has_value());
    ASSERT_EQ(venda->itens.size(), 2u);
    EXPECT_EQ(venda->itens[0].produto.id, anel.id);
    EXPECT_EQ(venda->itens[0].produto.preco_venda, 2500);
    EXPECT_EQ(venda->itens[0].quantidade, 2);
    EXPECT_EQ(venda->itens[0].descontoModo, DescontoModo::percentual);
    EXPECT_EQ(venda->itens[0].descontoInput, QStringLiteral("10"));
    EXPECT_EQ(venda->itens[1].produto.id, colar.id);
    // Lines left out are listed in cart order, whether the product is inactive (Brinco) or unknown
    // (Pulseira).
    EXPECT_EQ(venda->deixados, (QStringList{QStringLiteral("Brinco"), QStringLiteral("Pulseira")}));
    EXPECT_TRUE(venda->vales.isEmpty());

    // The credits applied to the sale travel with it, even before its first line (an exchange).
    const QStringList vales{QStringLiteral("ABCD2345"), QStringLiteral("WXYZ6789")};
    // The first cart still holds four lines, of which two come back for the same reasons as above.
    // The second has none, yet its credits are enough to keep the file.
    for (const Carrinho &comVales : {carrinho, Carrinho{}}) {
        gravarCarrinhoGuardado(conteudoCarrinhoGuardado(comVales, vales));
        const auto comCredito = recuperarCarrinhoGuardado();
        ASSERT_TRUE(comCredito.has_value());
        EXPECT_EQ(comCredito->vales, vales);
        EXPECT_EQ(comCredito->itens.size(), comVales.vazio() ? 0u : 2u);
    }

    // An empty cart removes the file.
    gravarCarrinhoGuardado(conteudoCarrinhoGuardado(Carrinho{}));
    // The loop's last round left a file behind, so this shows a removal and not just that nothing
    // was written.
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_FALSE(recuperarCarrinhoGuardado().has_value());
}

TEST(CarrinhoGuardado, ATornOrForeignFileIsIgnoredWithALogLine)
{
    test::TempHome home;
    const Produto anel = test::criarProduto(QStringLiteral("Anel"), 2000, 10);
    Carrinho carrinho;
    carrinho.addItem(anel, 2);
    const QByteArray inteiro = conteudoCarrinhoGuardado(carrinho);
    // Each case is refused whole, with no attempt to keep the good parts: a zero quantity, another
    // versao, a root that is not an object, or vales that is not a list of strings.
    const QByteArray casos[] = {
        inteiro.left(inteiro.size() / 2), // cut half-way
        QByteArray(),
        QByteArray(64, '\0'),
        QByteArray("\xff\xfe garbage"),
        QByteArray(R"({"versao":1,"itens":[{"produto_id":1,"quantidade":0,"desconto_modo":"valor","desconto":""}]})"),
        QByteArray(R"({"versao":2,"itens":[]})"),
        QByteArray(R"([1,2,3])"),
        QByteArray(R"({"versao":1,"itens":[],"vales":"ABCD2345"})"),
        QByteArray(R"({"versao":1,"itens":[],"vales":[42]})"),
    };
    for (const QByteArray &conteudo : casos) {
        SCOPED_TRACE(conteudo.toStdString());
        // Written directly to bypass gravarCarrinhoGuardado, and afresh for each case, since the
        // read before it removed the file.
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        logCapturado.clear();
        // Installed just around the read and put back before the checks, because a failing ASSERT
        // returns at once and would leave the capturing handler in place for later tests.
        const QtMessageHandler anterior = qInstallMessageHandler(&capturar);
        const auto venda = recuperarCarrinhoGuardado();
        qInstallMessageHandler(anterior);
        EXPECT_FALSE(venda.has_value());
        ASSERT_EQ(logCapturado.size(), 1);
        EXPECT_TRUE(logCapturado.first().startsWith(QStringLiteral("Venda em andamento ignorada: ")));
        // The bad file is removed as well, so the next read does not meet it again.
        EXPECT_FALSE(QFile::exists(arquivo()));
    }
}

} // namespace
} // namespace pdv
