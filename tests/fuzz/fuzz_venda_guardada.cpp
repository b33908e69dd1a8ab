// The sale in progress as a crash or a power cut may leave it on the disk: any bytes in
// "venda-em-andamento.json". Reading it never fails; what does not read as a saved sale is
// removed; what comes back holds only active products of the catalogue, quantities of one
// or more and the credits' codes, and comes back the same once written again.
#include "FuzzSupport.h"

#include "core/data/Database.h"
#include "core/platform/KnownFolders.h"
#include "core/services/CarrinhoGuardado.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace pdv;

namespace {

struct Loja {
    QTemporaryDir casa;
    QString arquivo;

    Loja()
    {
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/config")).toUtf8());
        const DbHandle db = getDb();
        db.execute(QStringLiteral("INSERT INTO produtos (nome, sku, preco_venda, custo, estoque_atual, ativo) "
                                  "VALUES ('Anel', 'A1', 2000, 800, 10, 1), ('Brinco', 'B1', 1500, 600, 2, 0)"));
        arquivo = QDir(appDataFolder()).filePath(QStringLiteral("venda-em-andamento.json"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Loja loja;
    {
        QFile f(loja.arquivo);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const std::optional<CarrinhoRecuperado> venda = recuperarCarrinhoGuardado();
    if (!venda) {
        PDV_FUZZ_CHECK(!QFile::exists(loja.arquivo), QStringLiteral("um arquivo ilegível ficou na pasta"));
        return 0;
    }
    Carrinho carrinho;
    for (const ItemCarrinho &item : venda->itens) {
        PDV_FUZZ_CHECK(item.produto.id == 1 && item.produto.ativo, item.produto.nome);
        PDV_FUZZ_CHECK(item.quantidade >= 1, QString::number(item.quantidade));
        // As the sale screen brings a line back: the product, then its quantity.
        carrinho.addItem(item.produto, 1);
        carrinho.updateQuantity(item.produto.id, item.quantidade);
        carrinho.setDescontoItem(item.produto.id, item.descontoModo, item.descontoInput);
    }
    for (const QString &codigo : venda->vales)
        PDV_FUZZ_CHECK(!codigo.trimmed().isEmpty(), QStringLiteral("vale sem código"));

    // Written again, it reads back the same (a product listed twice is one line by then).
    const QByteArray conteudo = conteudoCarrinhoGuardado(carrinho, venda->vales);
    gravarCarrinhoGuardado(conteudo);
    const std::optional<CarrinhoRecuperado> denovo = recuperarCarrinhoGuardado();
    PDV_FUZZ_CHECK(denovo.has_value() == !conteudo.isEmpty(), QString::fromUtf8(conteudo));
    if (denovo) {
        PDV_FUZZ_CHECK(denovo->vales == venda->vales, QString::fromUtf8(conteudo));
        PDV_FUZZ_CHECK(denovo->itens.size() == carrinho.itens().size(), QString::fromUtf8(conteudo));
    }
    return 0;
}
