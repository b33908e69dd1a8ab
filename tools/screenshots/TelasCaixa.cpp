// The cash register, its history and the reports with a day's work on them, for the README.
#include "TelasCaixa.h"

#include "Fotografia.h"
#include "core/repositories/ProdutoRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/DevolucaoService.h"
#include "core/services/VendaService.h"
#include "ui/common/FindVisible.h"
#include "ui/frame/AppContext.h"
#include "ui/frame/MainWindow.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <cstdio>

namespace pdv {

// Builds one shift step by step through the services and photographs it in between, so the order
// of the calls decides which figures each picture shows. Where an expected screen does not appear
// the function returns, leaving out the later pictures and the final closing of the shift.
void desenharTelasCaixa(ui::AppContext &ctx, ui::MainWindow &janela, const QString &pasta)
{
    ProdutoInput produto;
    produto.nome = QStringLiteral("Colar de prata");
    produto.preco_venda = 8990;
    produto.sku = QStringLiteral("COL-01");
    produto.estoque_atual = 12;
    const qint64 id = ProdutoRepository().create(produto);
    // Read back after the insert because a sale line takes the stored product, not the input. The
    // dereference relies on the record having just been created.
    const Produto colar = *ProdutoRepository().getById(id);
    const CaixaService caixa;
    const VendaService vendas;
    // The sale screenshots left a shift open: it closes as counted, so the history shows two.
    if (const auto resumo = caixa.getResumoCaixa(1))
        caixa.fecharCaixa(1, resumo->saldo_atual, QStringLiteral("Ana"));
    // Opens with 15000 cents (R$ 150,00), the base of the drawer figures that follow.
    caixa.abrirCaixa(1, 15000, QStringLiteral("Troco do cofre"), QStringLiteral("Ana"));
    vendas.realizarVenda(
        {1, {{colar, 1, 0}}, {{QStringLiteral("dinheiro"), 8990}}, {}, QStringLiteral("Ana"), 0, 0, {}, 10000});
    // Two necklaces at 8990 make the 17980 paid. The id is kept because the returns further down
    // are made against this sale.
    const qint64 pix =
        vendas.realizarVenda({1, {{colar, 2, 0}}, {{QStringLiteral("pix"), 17980}}, {}, QStringLiteral("Ana")});
    // Recorded only to be cancelled below, so that the day has a cancelled sale to show.
    const qint64 cancelada =
        vendas.realizarVenda({1, {{colar, 1, 0}}, {{QStringLiteral("dinheiro"), 8990}}, {}, QStringLiteral("Ana")});
    // Put together by hand since nobody signs in for these calls. It carries administrator rights
    // because the cancellation and the sangria are among the actions that ask for an administrator
    // on screen.
    Solicitante ana;
    ana.usuario.nome = QStringLiteral("Ana");
    ana.usuario.is_admin = true;
    vendas.cancelarVenda(cancelada, QStringLiteral("Cliente desistiu da compra"), ana);
    caixa.registrarReforco(1, 5000, QStringLiteral("Reforço"), ana);
    caixa.registrarSangria(1, 10000, QStringLiteral("Depósito no banco"), ana);

    ctx.router.navigate(QStringLiteral("/caixa"));
    if (!pronto(&janela, QStringLiteral("caixaDashboard")))
        return;
    gravar(janela, pasta, QStringLiteral("caixa"));

    ctx.router.navigate(QStringLiteral("/relatorios"));
    // A fixed pause: no widget of the reports is waited for by name here.
    QTest::qWait(500);
    gravar(janela, pasta, QStringLiteral("relatorios"));

    // One necklace of the PIX sale comes back for a vale-troca, then the other as a reversal
    // on the bank; neither touches the drawer.
    const DevolucaoService devolucoes;
    // The sale has a single line, so the first entry is the necklace.
    const qint64 linha = devolucoes.linhasDevolviveis(pix).at(0).item_venda_id;
    // Each round returns one unit, which together use up the two that were sold. A third round
    // would find nothing left on the line.
    for (const FormaReembolso forma : {FormaReembolso::ValeTroca, FormaReembolso::Estorno})
        devolucoes.devolver({.vendaId = pix,
                             .itens = {{linha, 1}},
                             .motivo = QStringLiteral("Cliente trocou de ideia"),
                             .forma = forma,
                             .caixaId = 1,
                             .solicitante = ana});
    ctx.router.navigate(QStringLiteral("/relatorios"));
    QTest::qWait(500);
    // Index 1 is the second tab; the returns have to be recorded before it is photographed.
    if (auto *listas = janela.findChild<QTabWidget *>(QStringLiteral("relatoriosListas")))
        listas->setCurrentIndex(1);
    gravar(janela, pasta, QStringLiteral("relatorios-devolucoes"));

    ctx.router.navigate(QStringLiteral("/caixa"));
    if (!pronto(&janela, QStringLiteral("caixaDashboard")))
        return;
    if (auto *fechar = janela.findChild<QAction *>(QStringLiteral("acao-caixa-fechar")))
        fechar->trigger();
    if (!pronto(&janela, QStringLiteral("formFechamentoCaixa")))
        return;
    // Pairs of a field's object name and the quantity typed into it. A field that is not visible
    // is passed over.
    for (const auto &[campo, qtd] : {std::pair{u"fechar-qtd-n50", u"2"}, std::pair{u"fechar-qtd-n20", u"3"},
                                     std::pair{u"fechar-qtd-n10", u"3"}, std::pair{u"fechar-qtd-c50", u"4"}}) {
        if (auto *f = ui::findVisible<QLineEdit>(&janela, QString::fromUtf16(campo))) {
            f->setFocus();
            // Selects what the field already holds, so the typed number replaces it instead of
            // being added to it.
            f->selectAll();
            QTest::keyClicks(f, QString::fromUtf16(qtd));
        }
    }
    gravar(janela, pasta, QStringLiteral("caixa-fechamento"));
    // The form was only opened for its picture and is closed without confirming; the shift is
    // still open afterwards.
    if (QWidget *form = ui::findVisible(&janela, QStringLiteral("formFechamentoCaixa")))
        form->close();

    // The drawer should hold 15000 + 8990 + 5000 - 10000 = 18990, with the cancelled sale netting
    // to nothing. Counting 18500 leaves it 490 short (R$ 4,90), which the note accounts for and
    // the history can show.
    caixa.fecharCaixa(1, 18500, QStringLiteral("Ana"), QStringLiteral("Troco dado a mais"));
    ctx.router.navigate(QStringLiteral("/caixa/historico"));
    QTest::qWait(500);
    gravar(janela, pasta, QStringLiteral("caixa-historico"));
}

} // namespace pdv
