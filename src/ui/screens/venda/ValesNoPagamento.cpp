/*
 * Takes store credits into the payment step of the sale. A typed or scanned code goes through
 * aplicar, which turns away what it can judge locally, looks the rest up in the background and
 * hands an accepted credit to the sale's EtapaPagamento. The widget keeps no list of its own:
 * mostrar rebuilds the rows from the sale whenever the payment step or the cart signals a change.
 * The one piece of state it owns is m_consultando, set from the start of a lookup until its
 * answer, so that one lookup runs at a time.
 */
#include "ui/screens/venda/ValesNoPagamento.h"

#include "core/domain/FormasPagamento.h"
#include "core/services/ValeTrocaService.h"
#include "core/text/MoneyText.h"
#include "ui/common/RunAsync.h"
#include "ui/screens/venda/SimbolosPagamento.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtCore/QDebug>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pdv::ui {

ValesNoPagamento::ValesNoPagamento(VendaEmAndamento &venda, QWidget *parent) : QWidget(parent), m_venda(venda)
{
    setObjectName(QStringLiteral("pagamentoVales"));
    auto *rotulo = new QLabel(QStringLiteral("%1  %2   %3")
                                  .arg(simboloPagamento(FormaPagamento::ValeTroca), FORMA_VALE_TROCA.label,
                                       FORMA_VALE_TROCA.atalho),
                              this);
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("pagamentoValeCodigo"));
    m_codigo->setAccessibleName(QStringLiteral("Código do vale-troca"));
    m_codigo->setPlaceholderText(QStringLiteral("Código: digite ou leia o vale"));
    m_codigo->setMaxLength(40);
    m_aplicar = new QPushButton(QStringLiteral("Usar vale"), this);
    m_aplicar->setObjectName(QStringLiteral("pagamentoValeUsar"));
    // Enter in the code field already reaches aplicar through returnPressed. As an auto-default
    // button in a dialog, this one could be pressed by the same key as well.
    m_aplicar->setAutoDefault(false);
    // A mouse click leaves the focus where it was, so the cursor is not taken out of the code
    // field.
    m_aplicar->setFocusPolicy(Qt::TabFocus);
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(rotulo);
    linha->addWidget(m_codigo, 1);
    linha->addWidget(m_aplicar);

    m_lista = new QWidget(this);
    m_linhas = new QVBoxLayout(m_lista);
    m_linhas->setContentsMargins(0, 0, 0, 0);
    m_erro = new QLabel(this);
    m_erro->setObjectName(QStringLiteral("pagamentoValeErro"));
    m_erro->setProperty("role", QStringLiteral("error"));
    m_erro->setWordWrap(true);
    m_erro->hide();
    m_restante = new QLabel(this);
    m_restante->setObjectName(QStringLiteral("pagamentoRestante"));
    m_restante->setStyleSheet(QStringLiteral("font-weight: 700;"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(linha);
    layout->addWidget(m_erro);
    layout->addWidget(m_lista);
    layout->addWidget(m_restante);

    connect(m_codigo, &QLineEdit::returnPressed, this, &ValesNoPagamento::aplicar);
    connect(m_aplicar, &QPushButton::clicked, this, &ValesNoPagamento::aplicar);
    // textEdited fires for the user's own edits and not for clear() or setText(), so an old
    // message goes as soon as somebody types.
    connect(m_codigo, &QLineEdit::textEdited, this, [this] { mostrarErro({}); });
    // The rows depend on two sources: which credits are applied, and the total they are set
    // against. A change in the cart alone can alter what a credit pays.
    connect(&m_venda.pagamento(), &EtapaPagamento::mudou, this, &ValesNoPagamento::mostrar);
    connect(&m_venda, &VendaEmAndamento::carrinhoMudou, this, &ValesNoPagamento::mostrar);
    // The signals report later changes only, and the sale may already hold credits when this
    // widget is built.
    mostrar();
}

void ValesNoPagamento::focar()
{
    m_codigo->setFocus(Qt::ShortcutFocusReason);
    m_codigo->selectAll();
}

void ValesNoPagamento::setBloqueado(bool bloqueado)
{
    m_codigo->setEnabled(!bloqueado);
    // Unblocking during a lookup must not bring the button back early; the answer's handler
    // enables it.
    m_aplicar->setEnabled(!bloqueado && !m_consultando);
    m_lista->setEnabled(!bloqueado);
}

void ValesNoPagamento::mostrarErro(const QString &texto)
{
    m_erro->setText(texto);
    m_erro->setVisible(!texto.isEmpty());
}

void ValesNoPagamento::aplicar()
{
    const QString codigo = normalizarCodigoVale(m_codigo->text());
    // The flag is tested here, not just the button's state, because Enter in the field still
    // arrives while the button is disabled.
    if (m_consultando || m_venda.pagamento().processando())
        return;
    if (codigo.isEmpty()) {
        mostrarErro(QStringLiteral("Digite ou leia o código do vale-troca."));
        focar();
        return;
    }
    EtapaPagamento &pagamento = m_venda.pagamento();
    // Compared in normalized form, so a code typed differently but normalizing to the same text is
    // caught without a lookup.
    if (std::ranges::any_of(pagamento.vales(), [&](const ValeAplicado &v) { return v.codigo == codigo; })) {
        mostrarErro(QStringLiteral("O vale-troca %1 já está nesta venda.").arg(codigo));
        focar();
        return;
    }
    // The test for an applied credit matters: a sale with a total of zero has nothing left to pay
    // either, and the message about the credits would then be untrue.
    if (!pagamento.vales().empty() && pagamento.restante(m_venda.totais().totalAPagar) == 0) {
        mostrarErro(QStringLiteral("Os vales já pagam o total desta venda."));
        focar();
        return;
    }
    // Set before the lookup starts, so a second Enter from a scanner or an impatient hand returns
    // at the top of aplicar.
    m_consultando = true;
    m_aplicar->setEnabled(false);
    m_aplicar->setText(QStringLiteral("Consultando…"));
    // The work captures a copy of the code and touches neither the widgets nor the sale; both are
    // used only in the handler that receives the answer.
    runAsync(
        this, [codigo] { return ValeTrocaService().utilizavel(codigo); },
        [this](const AsyncResult<ValeTroca> &r) {
            // Cleared before any of the exits below, so that a refusal or a failure leaves the
            // field ready for another try.
            m_consultando = false;
            m_aplicar->setText(QStringLiteral("Usar vale"));
            // Payment processing may have started while the lookup ran; the button then stays
            // disabled.
            m_aplicar->setEnabled(!m_venda.pagamento().processando());
            if (!r.ok()) {
                // A rule error is an expected refusal and is only shown to the operator. Other
                // failures also go to the log with their technical text.
                if (!r.ruleError)
                    qWarning().noquote() << "Falha ao consultar o vale-troca:" << r.error;
                mostrarErro(r.messageOr(QStringLiteral("Não foi possível consultar o vale-troca.")));
                focar();
                return;
            }
            // The duplicate check is repeated because the sale may have changed during the lookup,
            // and because the code stored is the one the service returned, not the one typed.
            if (!m_venda.pagamento().adicionarVale({r.value->codigo, r.value->saldo})) {
                mostrarErro(QStringLiteral("O vale-troca %1 já está nesta venda.").arg(r.value->codigo));
                focar();
                return;
            }
            mostrarErro({});
            m_codigo->clear();
            // Nothing left to pay: straight on to confirming; otherwise the cursor stays for
            // another credit or F1…F4.
            m_codigo->setFocus(Qt::OtherFocusReason);
        });
}

void ValesNoPagamento::mostrar()
{
    const EtapaPagamento &pagamento = m_venda.pagamento();
    const Cents total = m_venda.totais().totalAPagar;
    // Works out how much of the total each credit covers and what remains for the other methods.
    const UsoVales uso = usarVales(pagamento.vales(), total);
    // The rows are few (one or two credits): made anew on every change.
    while (QLayoutItem *item = m_linhas->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // deleteLater acts only once control is back in the event loop. Until then the old row
            // is hidden and loses its name, so that it neither shows beside the new row nor
            // answers a search by object name.
            w->hide();
            w->setObjectName(QString());
            // Not deleted directly, because this can run inside the clicked signal of the remove
            // button that sits in this very row.
            w->deleteLater();
        }
        // takeAt hands the layout item over to the caller, and deleting it does not delete the
        // widget it held.
        delete item;
    }
    for (const ValeAplicado &vale : pagamento.vales()) {
        // Stays zero when no payment carries this code, so a credit that pays nothing is still
        // listed, with its balance and its remove button.
        Cents paga = 0;
        for (const PagamentoInput &p : uso.pagamentos) {
            if (p.codigoVale == vale.codigo)
                paga = p.valor;
        }
        auto *linha = new QWidget(m_lista);
        linha->setObjectName(QStringLiteral("vale-") + vale.codigo);
        auto *texto = new QLabel(QStringLiteral("Vale-troca %1: − %2  (saldo %3)")
                                     .arg(vale.codigo, formatMoeda(paga), formatMoeda(vale.saldo)),
                                 linha);
        texto->setStyleSheet(QStringLiteral("color: #16a34a; font-weight: 600;"));
        auto *remover = new QPushButton(QStringLiteral("−"), linha);
        remover->setObjectName(QStringLiteral("removerVale-") + vale.codigo);
        remover->setAccessibleName(QStringLiteral("Tirar o vale %1 desta venda").arg(vale.codigo));
        remover->setToolTip(remover->accessibleName());
        remover->setFocusPolicy(Qt::TabFocus);
        remover->setAutoDefault(false);
        connect(remover, &QPushButton::clicked, this,
                [this, codigo = vale.codigo] { m_venda.pagamento().removerVale(codigo); });
        auto *l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(texto, 1);
        l->addWidget(remover);
        m_linhas->addWidget(linha);
    }
    m_lista->setVisible(!pagamento.vales().empty());
    // Hidden without credits, so the text set below for a remainder of zero never claims that
    // credits paid a sale that has none.
    m_restante->setVisible(!pagamento.vales().empty());
    m_restante->setText(uso.restante > 0
                            ? QStringLiteral("Restante a pagar: %1").arg(formatMoeda(uso.restante))
                            : QStringLiteral("Os vales pagam o total."));
}

} // namespace pdv::ui
