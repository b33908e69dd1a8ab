/*
 * The modal payment step of a sale: single method or split, vouchers, card instalments and the PIX
 * charge beside them. The chosen values live in the sale's EtapaPagamento; the widgets and keys
 * send changes there, and its signals lead back to mostrar(), which rewrites the panel from that
 * state. The confirm button and its key go to OperacoesVenda instead. While a sale is being sent
 * the controls are locked and the panel refuses to close, until the step either ends, which closes
 * it, or stops processing, which unlocks it and gives the focus back.
 */
#include "ui/screens/venda/PainelPagamento.h"

#include "core/domain/FormasPagamento.h"
#include "core/text/MoneyText.h"
#include "ui/frame/AppContext.h"
#include "ui/screens/venda/EntradasDivididas.h"
#include "ui/screens/venda/OperacoesVenda.h"
#include "ui/screens/venda/PainelQrPix.h"
#include "ui/screens/venda/SimbolosPagamento.h"
#include "ui/screens/venda/ValesNoPagamento.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/BusyButton.h"
#include "ui/widgets/MoneyField.h"

#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

PainelPagamento *PainelPagamento::abrir(VendaEmAndamento &venda, OperacoesVenda &operacoes, QWidget *janela)
{
    // The constructor ends by drawing the current state, so the enabled flag read below already
    // takes the vouchers into account.
    auto *painel = new PainelPagamento(venda, operacoes, janela);
    // Credits that already pay everything switch the methods off: the cursor waits on the
    // confirmation, inside the panel, where F10 acts.
    painel->open(painel->m_formas[0]->isEnabled() ? static_cast<QWidget *>(painel->m_formas[0]) : painel->m_confirmar);
    return painel;
}

// Creates the widgets, then the keys, then the connections, and draws the state last. Nothing
// before the final mostrarModo() may count on texts or visibility being set.
PainelPagamento::PainelPagamento(VendaEmAndamento &venda, OperacoesVenda &operacoes, QWidget *janela)
    : ModalPanel(QStringLiteral("Finalizar Venda"), janela), m_venda(venda)
{
    setObjectName(QStringLiteral("painelPagamento"));
    // This button belongs to the base panel and is found by its object name, which must stay in
    // step with ModalPanel. It is kept so that mostrar() can disable it during processing.
    m_fechar = findChild<QPushButton *>(QStringLiteral("modalClose"));
    m_fechar->setText(QStringLiteral("×"));
    m_fechar->setAccessibleName(QStringLiteral("Fechar"));
    m_fechar->setToolTip(QStringLiteral("Fechar"));

    auto *subtitulo = new QLabel(QStringLiteral("Escolha a forma de pagamento"), this);
    subtitulo->setProperty("role", QStringLiteral("muted"));
    auto *rotuloTotal = new QLabel(QStringLiteral("Valor Total"), this);
    rotuloTotal->setProperty("role", QStringLiteral("muted"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("pagamentoTotal"));
    m_total->setProperty("role", QStringLiteral("display"));
    m_sazonal = new QLabel(this);
    m_sazonal->setObjectName(QStringLiteral("pagamentoSazonal"));
    m_premio = new QLabel(this);
    m_premio->setObjectName(QStringLiteral("pagamentoPremio"));
    for (QLabel *l : {m_sazonal, m_premio})
        l->setStyleSheet(QStringLiteral("color: #16a34a;"));
    m_dividir = new QPushButton(this);
    m_dividir->setObjectName(QStringLiteral("pagamentoDividir"));
    m_dividir->setCheckable(true);
    // Reached by Tab but not focused by a click, so using the mouse here does not by itself take
    // the cursor out of a field.
    m_dividir->setFocusPolicy(Qt::TabFocus);

    // Single mode: the four methods, and the cash box under them.
    m_unico = new QWidget(this);
    auto *grade = new QGridLayout;
    // The order of FORMAS_PAGAMENTO is a contract here: the same index picks the button, its key
    // and its place in the grid. Two columns are filled row by row, so index 3 lands in row 1,
    // column 1.
    for (size_t i = 0; i < FORMAS_PAGAMENTO.size(); ++i) {
        const DadosFormaPagamento &forma = FORMAS_PAGAMENTO[i];
        auto *b = new QPushButton(
            QStringLiteral("%1  %2   %3").arg(simboloPagamento(forma.forma), forma.label, forma.atalho), m_unico);
        b->setObjectName(QStringLiteral("forma-") + forma.codigo);
        b->setAccessibleName(forma.label);
        b->setCheckable(true);
        b->setMinimumHeight(44);
        // A click flips the checkable button by itself, even when its method was already chosen;
        // calling mostrar() right away sets all the checks from the step again.
        connect(b, &QPushButton::clicked, this, [this, id = forma.codigo] {
            m_venda.pagamento().selecionar(id);
            mostrar();
        });
        grade->addWidget(b, int(i / 2), int(i % 2));
        m_formas[i] = b;
    }
    m_caixaDinheiro = new QFrame(m_unico);
    m_caixaDinheiro->setProperty("card", true);
    auto *rotuloRecebido = new QLabel(QStringLiteral("Valor recebido"), m_caixaDinheiro);
    m_recebido = new MoneyField(m_caixaDinheiro);
    m_recebido->setObjectName(QStringLiteral("pagamentoRecebido"));
    m_recebido->setAccessibleName(QStringLiteral("Valor recebido"));
    m_recebido->setText(m_venda.pagamento().recebidoTexto());
    m_troco = new QLabel(m_caixaDinheiro);
    m_troco->setObjectName(QStringLiteral("pagamentoTroco"));
    m_troco->setAlignment(Qt::AlignCenter);
    auto *campo = new QHBoxLayout;
    campo->addWidget(new QLabel(QStringLiteral("R$"), m_caixaDinheiro));
    campo->addWidget(m_recebido, 1);
    auto *dinheiro = new QVBoxLayout(m_caixaDinheiro);
    dinheiro->addWidget(rotuloRecebido);
    dinheiro->addLayout(campo);
    dinheiro->addWidget(m_troco);
    // The credit card's instalments, asked only while the card pays a part: "1x" … "12x",
    // picked by typing the number.
    for (size_t modo = 0; modo < m_parcelas.size(); ++modo) {
        // One list per mode, index 0 for the single page and 1 for the split page, because a
        // widget can sit in only one layout. Both write to the same instalment count, and
        // mostrar() keeps both in step.
        m_caixasParcelas[modo] = new QWidget(this);
        auto *lista = new QComboBox(m_caixasParcelas[modo]);
        lista->setObjectName(modo == 0 ? QStringLiteral("pagamentoParcelas")
                                       : QStringLiteral("pagamentoParcelasDividido"));
        lista->setAccessibleName(QStringLiteral("Parcelas no crédito"));
        for (int n = 1; n <= PARCELAS_MAXIMAS; ++n)
            lista->addItem(n == 1 ? QStringLiteral("1x (à vista)") : QStringLiteral("%1x").arg(n), n);
        // Each row carries its number as data, so row 2 sets 3 instalments. activated is used
        // because mostrar() moves the current row from code, and that must not count as a choice.
        connect(lista, &QComboBox::activated, this,
                [this, lista](int indice) { m_venda.pagamento().setParcelas(lista->itemData(indice).toInt()); });
        auto *linha = new QHBoxLayout(m_caixasParcelas[modo]);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->addWidget(new QLabel(QStringLiteral("Parcelas no crédito"), m_caixasParcelas[modo]));
        linha->addWidget(lista);
        linha->addStretch(1);
        m_parcelas[modo] = lista;
    }
    auto *unico = new QVBoxLayout(m_unico);
    unico->setContentsMargins(0, 0, 0, 0);
    unico->addLayout(grade);
    unico->addWidget(m_caixaDinheiro);
    unico->addWidget(m_caixasParcelas[0]);
    unico->addStretch(1);

    m_dividido = new EntradasDivididas(m_venda, this);
    m_vales = new ValesNoPagamento(m_venda, this);

    auto *modos = new QWidget(this);
    // A stacked layout takes its size hint from all its pages, not just the current one; fit()
    // depends on this to keep the box from jumping when the mode changes.
    m_modos = new QStackedLayout(modos);
    m_modos->addWidget(m_unico);
    auto *dividida = new QWidget(this);
    auto *colunaDividida = new QVBoxLayout(dividida);
    colunaDividida->setContentsMargins(0, 0, 0, 0);
    colunaDividida->addWidget(m_dividido);
    colunaDividida->addWidget(m_caixasParcelas[1]);
    colunaDividida->addStretch(1);
    m_modos->addWidget(dividida);

    m_confirmar = new BusyButton(QStringLiteral("Confirmar venda (F10)"), QStringLiteral("Processando…"), this);
    m_confirmar->setObjectName(QStringLiteral("pagamentoConfirmar"));
    m_confirmar->setProperty("variant", QStringLiteral("primary"));
    m_confirmar->setMinimumHeight(40);

    // The payment on the left; the PIX charge, while there is one, on the right.
    auto *pagamentoColuna = new QVBoxLayout;
    pagamentoColuna->setContentsMargins(0, 0, 0, 0);
    pagamentoColuna->addWidget(subtitulo);
    pagamentoColuna->addWidget(rotuloTotal);
    pagamentoColuna->addWidget(m_total);
    pagamentoColuna->addWidget(m_sazonal);
    pagamentoColuna->addWidget(m_premio);
    pagamentoColuna->addWidget(m_dividir);
    pagamentoColuna->addWidget(m_vales);
    pagamentoColuna->addWidget(modos);
    pagamentoColuna->addStretch(1); // beside a taller PIX column the controls stay together
    pagamentoColuna->addWidget(m_confirmar);
    m_pix = new PainelQrPix(m_venda, operacoes.contexto().lojaConfig.value(), this);
    auto *colunas = new QHBoxLayout;
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->addLayout(pagamentoColuna, 1);
    colunas->addWidget(m_pix, 0, Qt::AlignTop);
    body()->addLayout(colunas);
    box()->setMinimumWidth(460);
    box()->setStyleSheet(estiloVenda());

    // The panel's keys, live while the focus is inside it (an alert over it silences them).
    const auto acao = [this](const QString &nome, Qt::Key tecla) {
        // Keys are actions so that mostrar() can switch each one off: a disabled action ignores
        // its shortcut. The action has to be added to the panel, or the shortcut has no widget to
        // be live in.
        auto *a = new QAction(this);
        a->setObjectName(nome);
        a->setShortcut(QKeySequence(tecla));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    // Same order as FORMAS_PAGAMENTO: F1 stands for index 0 and F4 for index 3.
    static constexpr Qt::Key kTeclas[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4};
    for (int i = 0; i < 4; ++i) {
        m_acoesForma[size_t(i)] =
            acao(QStringLiteral("acao-pagamento-") + FORMAS_PAGAMENTO[size_t(i)].codigo, kTeclas[i]);
        connect(m_acoesForma[size_t(i)], &QAction::triggered, this, [this, i] { teclaForma(i); });
    }
    m_acaoVale = acao(QStringLiteral("acao-pagamento-vale"), Qt::Key_F5);
    connect(m_acaoVale, &QAction::triggered, m_vales, &ValesNoPagamento::focar);
    m_acaoDividir = acao(QStringLiteral("acao-pagamento-dividir"), Qt::Key_F9);
    // Enter in the amount field triggers this action and not the operation directly, so it does
    // nothing while the action is disabled.
    m_acaoConfirmar = acao(QStringLiteral("acao-pagamento-confirmar"), Qt::Key_F10);

    EtapaPagamento &pagamento = m_venda.pagamento();
    // Button and key share one slot, and the panel changes page only when the step announces it,
    // so the two cannot drift apart.
    connect(m_acaoDividir, &QAction::triggered, &pagamento, &EtapaPagamento::alternarDividido);
    connect(m_dividir, &QPushButton::clicked, &pagamento, &EtapaPagamento::alternarDividido);
    connect(m_acaoConfirmar, &QAction::triggered, &operacoes, &OperacoesVenda::confirmar);
    connect(m_confirmar, &QPushButton::clicked, &operacoes, &OperacoesVenda::confirmar);
    // textEdited is sent for typing only, not for setText(), so the text mostrar() writes into the
    // field does not come back here as an edit.
    connect(m_recebido, &QLineEdit::textEdited, &pagamento, &EtapaPagamento::setRecebido);
    // Enter after the amount handed over confirms, as F10 does.
    connect(m_recebido, &QLineEdit::returnPressed, m_acaoConfirmar, &QAction::trigger);
    connect(&pagamento, &EtapaPagamento::mudou, this, &PainelPagamento::mostrar);
    // A change of structure also needs the page switched; for other changes redrawing the current
    // page is enough.
    connect(&pagamento, &EtapaPagamento::estruturaMudou, this, &PainelPagamento::mostrarModo);
    connect(&m_venda, &VendaEmAndamento::carrinhoMudou, this, &PainelPagamento::mostrar);
    mostrarModo();
}

// Handles F1 to F4, where metodo is the index in FORMAS_PAGAMENTO. In split mode the key moves the
// cursor to that method's entry and selects nothing; in single mode it chooses the method and then
// places the cursor.
void PainelPagamento::teclaForma(int metodo)
{
    EtapaPagamento &pagamento = m_venda.pagamento();
    if (pagamento.processando())
        return;
    if (pagamento.dividido()) {
        m_dividido->focarMetodo(metodo);
        return;
    }
    // The choice comes before the focus because the cash box and the instalment list are shown
    // only for their own method.
    pagamento.selecionar(FORMAS_PAGAMENTO[size_t(metodo)].codigo);
    // Cash: the cursor goes where the amount handed over is typed; credit card: where its
    // instalments are.
    if (metodo == 0) {
        // The old amount is selected as a whole, so typing replaces it.
        m_recebido->setFocus(Qt::ShortcutFocusReason);
        m_recebido->selectAll();
    } else if (FORMAS_PAGAMENTO[size_t(metodo)].forma == FormaPagamento::CartaoCredito) {
        // List 0 is the single page's; split mode has already returned above.
        m_parcelas[0]->setFocus(Qt::ShortcutFocusReason);
    } else {
        m_formas[size_t(metodo)]->setFocus(Qt::ShortcutFocusReason);
    }
}

// The page is switched first, then the contents are redrawn for the new mode.
void PainelPagamento::mostrarModo()
{
    const bool dividido = m_venda.pagamento().dividido();
    m_modos->setCurrentIndex(dividido ? 1 : 0);
    mostrar();
}

// Brings every control in line with the step and the totals. It can run at any moment and any
// number of times; apart from m_processando and m_focoAntes it remembers nothing between calls.
void PainelPagamento::mostrar()
{
    const EtapaPagamento &pagamento = m_venda.pagamento();
    if (!pagamento.aberta()) {
        // The step closed under the panel (a recorded sale): it goes, even mid-processing.
        if (isOpen())
            close();
        return;
    }
    m_pix->mostrar();
    const TotaisVenda &t = m_venda.totais();
    const bool processando = pagamento.processando();
    const bool dividido = pagamento.dividido();
    // What the vouchers leave for the methods to pay. Zero hides the cash box and the instalments.
    const Cents restante = pagamento.restante(t.totalAPagar);
    m_total->setText(formatMoeda(t.totalAPagar));
    m_sazonal->setText(QStringLiteral("Desconto sazonal aplicado: - %1").arg(formatMoeda(t.descontoSazonal)));
    m_sazonal->setVisible(t.descontoSazonal > 0);
    m_premio->setText(QStringLiteral("Prêmio de fidelidade aplicado: - %1").arg(formatMoeda(t.descontoFidelidade)));
    m_premio->setVisible(t.descontoFidelidade > 0);
    m_dividir->setText((dividido ? QStringLiteral("Voltar a pagamento único") : QStringLiteral("Dividir pagamento")) +
                       QStringLiteral(" (F9)"));
    m_dividir->setChecked(dividido);

    // At most the button whose code matches the step stays checked, which makes the separate
    // buttons act as one choice.
    for (size_t i = 0; i < m_formas.size(); ++i)
        m_formas[i]->setChecked(pagamento.forma() == FORMAS_PAGAMENTO[i].codigo);
    const bool dinheiro = pagamento.forma() == FORMAS_PAGAMENTO[0].codigo;
    m_caixaDinheiro->setVisible(dinheiro && restante > 0);
    const QString credito = codigoForma(FormaPagamento::CartaoCredito);
    // The amount the credit card pays: all that remains in single mode, the sum of its rows in
    // split mode. Rows of 50,00 and 30,00 give 80,00; one with unreadable or negative text adds
    // zero.
    Cents noCredito = 0;
    if (restante > 0 && dividido) {
        for (const EntradaPagamento &e : pagamento.entradasPlanas()) {
            if (e.forma_pagamento == credito)
                noCredito += std::max<Cents>(0, parseMoeda(e.valorTexto).value_or(0));
        }
    } else if (restante > 0 && pagamento.forma() == credito) {
        noCredito = restante;
    }
    const bool creditoPaga = noCredito > 0;
    for (size_t modo = 0; modo < m_parcelas.size(); ++modo) {
        // Only the list of the current mode shows: in split mode the comparison holds for index 1
        // and fails for index 0.
        m_caixasParcelas[modo]->setVisible(creditoPaga && dividido == (modo == 1));
        // Each choice says what the card charges a month, as the customer asks it, and starts
        // with its number, which picks it when typed.
        for (int n = 1; n <= PARCELAS_MAXIMAS; ++n) {
            const std::vector<GrupoParcelas> grupos = parcelarCredito(noCredito, n);
            const QString valores = textoParcelas(grupos, [](Cents c) { return formatMoeda(c); });
            // Row n - 1 holds n instalments. A single group's text stands alone; with several
            // groups n goes in front, so that typing the total number still finds the row.
            m_parcelas[modo]->setItemText(n - 1, n == 1             ? valores + QStringLiteral(" (à vista)")
                                                 : grupos.size() == 1 ? valores
                                                                      : QStringLiteral("%1x: %2").arg(n).arg(valores));
        }
        // The count starts at 1 and the rows at 0, so 3 instalments select row 2.
        m_parcelas[modo]->setCurrentIndex(pagamento.parcelas() - 1);
        m_parcelas[modo]->setEnabled(!processando);
    }
    // Written only when different, since setText() moves the cursor to the end and would disturb
    // an edit in the middle of the amount.
    if (m_recebido->text() != pagamento.recebidoTexto())
        m_recebido->setText(pagamento.recebidoTexto());
    marcarPreenchido(m_recebido);
    // Compared with what remains after the vouchers, not with the full total, so the change is
    // right when part is already paid.
    const StatusPagamentoUnico s = statusPagamentoUnico(pagamento.recebidoTexto(), restante);
    m_troco->setText(s.suficiente ? QStringLiteral("Troco: %1").arg(formatMoeda(s.troco))
                                  : QStringLiteral("Valor insuficiente: %1").arg(formatMoeda(s.falta)));
    m_troco->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;")
                               .arg(s.suficiente ? QStringLiteral("#16a34a") : QStringLiteral("#d97706")));

    // While the sale is sent nothing in the panel moves; the cursor comes back to where
    // it was when the sale fails, so the cashier can correct and retry.
    const bool terminou = m_processando && !processando;
    if (processando && !m_processando) {
        // Read before the controls are disabled below, because Qt takes the focus away from a
        // widget that gets disabled. Focus outside the box is not remembered.
        QWidget *foco = QApplication::focusWidget();
        m_focoAntes = foco && box()->isAncestorOf(foco) ? foco : nullptr;
    }
    // Updated only after both the start and the end of processing have been detected against the
    // old value.
    m_processando = processando;
    // Credits that pay everything leave nothing for a method to pay.
    const bool valesPagamTudo = !pagamento.vales().empty() && restante == 0;
    for (QPushButton *b : m_formas)
        b->setEnabled(!processando && !valesPagamTudo);
    m_recebido->setEnabled(!processando);
    m_dividir->setEnabled(!processando);
    m_fechar->setEnabled(!processando);
    m_dividido->setBloqueado(processando);
    m_vales->setBloqueado(processando);
    m_confirmar->setBusy(processando);
    // During processing the button's state is left to setBusy(); the rule for confirming applies
    // again once it is over.
    if (!processando)
        m_confirmar->setEnabled(pagamento.podeConfirmar(t.totalAPagar));
    // Same condition as the buttons above: a key must not choose a method whose button is off.
    for (QAction *a : m_acoesForma)
        a->setEnabled(!processando && !valesPagamTudo);
    m_acaoVale->setEnabled(!processando);
    m_acaoDividir->setEnabled(!processando);
    // The key asks podeAcionarConfirmacao() while the button asks podeConfirmar() with the total,
    // so a change to one rule does not reach the other.
    m_acaoConfirmar->setEnabled(!processando && m_venda.podeAcionarConfirmacao());
    // Comes last because a disabled widget cannot take the focus, and the controls are enabled
    // again only in the lines above. If the old widget is still off, the focus is left alone.
    if (terminou && m_focoAntes && m_focoAntes->isEnabled())
        m_focoAntes->setFocus(Qt::OtherFocusReason);
}

// Covers the parent with the panel and centres the box in it.
void PainelPagamento::fit()
{
    setGeometry(parentWidget()->rect());
    // The largest it will be, from the start: both modes (the stacked pages) and the PIX
    // column when the store takes PIX; it only grows (a row added in split mode).
    QSize dica = box()->sizeHint();
    // A visible PIX column is already part of the box's hint; a hidden one has its space added. A
    // hint of 460 by 500 with 260 by 540 reserved gives 720 by 540.
    if (!m_pix->isVisible()) {
        const QSize pix = m_pix->espacoReservado();
        if (!pix.isEmpty())
            dica = QSize(dica.width() + pix.width(), std::max(dica.height(), pix.height()));
    }
    // The wanted size is kept without the window's limit, so a box squeezed by a small window
    // grows back when the window does.
    m_tamanho = m_tamanho.expandedTo(dica);
    // Leaves at least 20 pixels free on each side.
    const QSize tamanho = m_tamanho.boundedTo(size() - QSize(40, 40));
    box()->setGeometry(QRect(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho));
}

// Does nothing while the sale is being sent; otherwise it closes by the same path as any other
// close, through closeEvent().
void PainelPagamento::cancel()
{
    if (!m_venda.pagamento().processando())
        close();
}

void PainelPagamento::closeEvent(QCloseEvent *event)
{
    // Both conditions are needed: a sale still being sent holds the panel open, but once its step
    // has closed the panel must go, even if the processing flag is still set.
    if (m_venda.pagamento().processando() && m_venda.pagamento().aberta()) {
        event->ignore();
        return;
    }
    // Closing the panel ends the payment step too. When mostrar() closes the panel because the
    // step has ended, this runs on a step that is already closed, so fechar() has to accept that.
    m_venda.pagamento().fechar();
    ModalPanel::closeEvent(event);
}

} // namespace pdv::ui
