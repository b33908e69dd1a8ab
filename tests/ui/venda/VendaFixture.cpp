/*
 * Seeds a small catalogue, builds the sale screen over it and drives it with key events, spinning
 * the event loop until the screen's state catches up. abrirTela has to run before a helper that
 * goes through tela(), as the screen pointer is null until then.
 */
#include "VendaFixture.h"

#include "core/services/CaixaService.h"
#include "ui/screens/venda/BuscaProdutos.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace pdv::test {

void VendaFixture::abrirTela(bool abrirCaixa, const std::function<void()> &antes)
{
    anel = criarProduto(s(u"Anel Dourado"), 1000, 10, s(u"7890000000011"));
    anelPrata = criarProduto(s(u"Anel Prata"), 1500, 3, s(u"7890000000028"));
    brinco = criarProduto(s(u"Brinco"), 2500, 10, s(u"7890000000035"));
    inativo = criarProduto(s(u"Anel Antigo"), 900, 10, s(u"7890000000042"));
    // Only the row changes: the `inativo` member keeps the values from before the update.
    sql(s(u"UPDATE produtos SET ativo = 0 WHERE id = ?"), {inativo.id});
    if (antes)
        antes();
    if (abrirCaixa)
        CaixaService().abrirCaixa(1, 10000);
    ctx().usuarioAtual.set(Usuario{1, s(u"Maria"), true, true, {}, {}});
    m_tela = new ui::TelaVenda(ctx(), nullptr);
    m_janela.show(m_tela);
    // The header shows the register once the first reads are back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return texto(s(u"vendaCaixaNome")) != s(u"Caixa"); }, 15000) || !abrirCaixa);
}

QString VendaFixture::texto(const QString &nome)
{
    auto *label = m_janela.child<QLabel>(nome);
    return label ? label->text() : QString();
}

void VendaFixture::buscar(const QString &texto)
{
    m_janela.type(s(u"vendaBusca"), texto);
    // A failed ASSERT leaves only this helper, so the calling test carries on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela().busca().resultados().empty(); }, 15000));
}

void VendaFixture::esperarLinhas(size_t n)
{
    // Counts cart lines, not units.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela().venda().carrinho().itens().size() == n; }, 15000))
        << tela().venda().carrinho().itens().size();
}

void VendaFixture::escanear(const QString &codigo, size_t linhasEsperadas)
{
    // The keys go to whatever holds the focus, so the search field must have it already.
    QTest::keyClicks(QApplication::focusWidget(), codigo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    esperarLinhas(linhasEsperadas);
}

Aviso VendaFixture::esperarAviso()
{
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; after a
    // timeout the title and message are still read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_janela.dialogs().isOpen(); }, 20000));
    return {m_janela.dialogs().title(), m_janela.dialogs().message()};
}

void VendaFixture::dispensarAviso()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(m_janela.dialogs().isOpen());
}

qint64 VendaFixture::vendas() const
{
    return numero(s(u"SELECT COUNT(*) FROM vendas"));
}

} // namespace pdv::test
