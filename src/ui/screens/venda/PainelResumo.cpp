/*
 * Shows the cart's lines and totals and lets the cashier edit the seasonal discount. Data goes
 * round in one direction: the controls only write to VendaEmAndamento through setSazonal(), and
 * mostrar() reads everything back from it when carrinhoMudou or the payment step's mudou arrives.
 * The panel computes no discount or total itself and keeps no copy of them, so a new figure
 * belongs in the sale and is only displayed here. The pay button just emits pagarPedido, and
 * whoever listens decides what happens.
 */
#include "ui/screens/venda/PainelResumo.h"

#include "core/text/MoneyText.h"
#include "ui/screens/venda/VendaEmAndamento.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// A row "caption ........ value"; answers the row and its value label.
std::pair<QWidget *, QLabel *> linha(const QString &rotulo, const QString &nome, QWidget *pai)
{
    // The value label gets the object name, not the row, so a lookup by name finds the text that
    // changes.
    auto *w = new QWidget(pai);
    auto *texto = new QLabel(rotulo, w);
    auto *valor = new QLabel(w);
    valor->setObjectName(nome);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(texto);
    l->addStretch(1);
    l->addWidget(valor);
    return {w, valor};
}

} // namespace

// Builds all the rows, including those that start hidden, then connects the signals and calls
// mostrar() for the first fill. That call comes last because it touches every widget created
// above.
PainelResumo::PainelResumo(VendaEmAndamento &venda, QWidget *parent) : QFrame(parent), m_venda(venda)
{
    setObjectName(QStringLiteral("vendaResumo"));
    setProperty("card", true);
    auto *titulo = new QLabel(QStringLiteral("Resumo da venda"), this);
    titulo->setProperty("role", QStringLiteral("cardTitle"));
    auto *secao = new QLabel(QStringLiteral("Itens da compra"), this);
    secao->setProperty("role", QStringLiteral("muted"));
    m_itens = new QLabel(this);
    m_itens->setObjectName(QStringLiteral("resumoItens"));
    m_itens->setWordWrap(true);

    // Each call gives the row and its value label. The label is always kept in a member; the row
    // only where mostrar() has to hide it.
    auto [subtotal, valorSubtotal] = linha(QStringLiteral("Subtotal"), QStringLiteral("resumoSubtotal"), this);
    m_subtotal = valorSubtotal;
    auto [desconto, valorDesconto] = linha(QStringLiteral("Desconto"), QStringLiteral("resumoDesconto"), this);
    m_desconto = valorDesconto;

    m_percentual = new QPushButton(QStringLiteral("%"), this);
    m_percentual->setObjectName(QStringLiteral("sazonalPercentual"));
    m_reais = new QPushButton(QStringLiteral("R$"), this);
    m_reais->setObjectName(QStringLiteral("sazonalValor"));
    for (QPushButton *b : {m_percentual, m_reais}) {
        b->setCheckable(true);
        // Clicking a mode button does not take the cursor out of the field being typed in.
        b->setFocusPolicy(Qt::TabFocus);
    }
    m_sazonal = new QLineEdit(this);
    m_sazonal->setObjectName(QStringLiteral("sazonal"));
    m_sazonal->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_limpar = new QPushButton(QStringLiteral("✕"), this);
    m_limpar->setObjectName(QStringLiteral("sazonalLimpar"));
    m_limpar->setProperty("variant", QStringLiteral("ghost"));
    m_limpar->setAccessibleName(QStringLiteral("Limpar desconto"));
    m_limpar->setToolTip(QStringLiteral("Limpar desconto"));
    auto *controle = new QHBoxLayout;
    controle->addWidget(m_percentual);
    controle->addWidget(m_reais);
    controle->addWidget(m_sazonal, 1);
    controle->addWidget(m_limpar);

    auto [sazonal, valorSazonal] = linha(QStringLiteral("Desconto sazonal"), QStringLiteral("resumoSazonal"), this);
    m_linhaSazonal = sazonal;
    m_valorSazonal = valorSazonal;
    m_sazonalAcimaDoLimite = new QLabel(QStringLiteral("Acima do limite: o administrador precisará autorizar"), this);
    m_sazonalAcimaDoLimite->setObjectName(QStringLiteral("sazonalAcimaDoLimite"));
    m_sazonalAcimaDoLimite->setProperty("role", QStringLiteral("error"));
    m_sazonalAcimaDoLimite->setWordWrap(true);
    auto [premio, valorPremio] = linha(QStringLiteral("Prêmio fidelidade"), QStringLiteral("resumoPremio"), this);
    m_linhaPremio = premio;
    m_valorPremio = valorPremio;
    // Store credits already scanned (an exchange brings its credit): what they cover, and
    // what is left to pay.
    auto [vales, valorVales] = linha(QStringLiteral("Vale-troca"), QStringLiteral("resumoVales"), this);
    m_linhaVales = vales;
    m_valorVales = valorVales;
    auto [restante, valorRestante] = linha(QStringLiteral("Restante a pagar"), QStringLiteral("resumoRestante"), this);
    m_linhaRestante = restante;
    m_valorRestante = valorRestante;
    restante->setStyleSheet(QStringLiteral("font-weight: 700;"));
    auto [total, valorTotal] = linha(QStringLiteral("Total Final"), QStringLiteral("resumoTotal"), this);
    m_total = valorTotal;
    total->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 18px;"));

    m_pagar = new QPushButton(QStringLiteral("PAGAR AGORA (F12)"), this);
    m_pagar->setObjectName(QStringLiteral("vendaPagar"));
    m_pagar->setProperty("variant", QStringLiteral("primary"));
    m_pagar->setMinimumHeight(40);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(secao);
    layout->addWidget(m_itens);
    layout->addWidget(subtotal);
    layout->addWidget(desconto);
    layout->addLayout(controle);
    layout->addWidget(sazonal);
    layout->addWidget(m_sazonalAcimaDoLimite);
    layout->addWidget(premio);
    layout->addWidget(total);
    layout->addWidget(vales);
    layout->addWidget(restante);
    layout->addWidget(m_pagar);

    // Changing the mode passes the typed text along unchanged: "10" under % becomes "10" under R$,
    // with no conversion between the two.
    connect(m_percentual, &QPushButton::clicked, this,
            [this] { m_venda.setSazonal(DescontoModo::percentual, m_venda.textoSazonal()); });
    connect(m_reais, &QPushButton::clicked, this,
            [this] { m_venda.setSazonal(DescontoModo::valor, m_venda.textoSazonal()); });
    // textEdited fires for typing but not for setText(), so the write in mostrar() does not come
    // back here as a new edit.
    connect(m_sazonal, &QLineEdit::textEdited, this,
            [this](const QString &texto) { m_venda.setSazonal(m_venda.modoSazonal(), texto); });
    // Empties only the text: the mode stays.
    connect(m_limpar, &QPushButton::clicked, this, [this] {
        m_venda.setSazonal(m_venda.modoSazonal(), {});
        // mostrar() hides the clear button when the text is empty, so the cursor goes to the
        // field, ready for another value.
        m_sazonal->setFocus();
    });
    connect(m_pagar, &QPushButton::clicked, this, &PainelResumo::pagarPedido);
    connect(&m_venda, &VendaEmAndamento::carrinhoMudou, this, &PainelResumo::mostrar);
    // Store credits and the recording state live in the payment step, not in the cart, so its
    // signal is needed as well for the credit rows and the pay button.
    connect(&m_venda.pagamento(), &EtapaPagamento::mudou, this, &PainelResumo::mostrar);
    mostrar();
}

// Refreshes everything from the sale on each call, whichever signal brought it here, so no row
// depends on what was shown before.
void PainelResumo::mostrar()
{
    const TotaisVenda &t = m_venda.totais();
    const bool vazio = m_venda.carrinho().vazio();
    if (vazio) {
        m_itens->setText(QStringLiteral("Adicione itens para visualizar a compra."));
    } else {
        // The text starts with a tag, which makes the label render it as rich text. The right-hand
        // column is the line's net subtotal, while the small print shows quantity and unit price,
        // so the two need not multiply out when a line is discounted.
        QString html = QStringLiteral("<table width=\"100%\">");
        for (const ItemCarrinhoDetalhado &l : m_venda.itens()) {
            html += QStringLiteral("<tr><td>%1<br/><small>%2 x %3</small></td><td align=\"right\">%4</td></tr>")
                        .arg(l.item.produto.nome.toHtmlEscaped())
                        .arg(l.item.quantidade)
                        .arg(formatMoeda(l.item.produto.preco_venda), formatMoeda(l.subtotalLiquido));
        }
        m_itens->setText(html + QStringLiteral("</table>"));
    }
    m_subtotal->setText(formatMoeda(t.carrinho.subtotal));
    m_desconto->setText(QStringLiteral("- ") + formatMoeda(t.carrinho.desconto));

    const bool percentual = m_venda.modoSazonal() == DescontoModo::percentual;
    // No button group ties the two buttons together: both states are derived from the mode, which
    // leaves exactly one checked after each refresh.
    m_percentual->setChecked(percentual);
    m_reais->setChecked(!percentual);
    m_sazonal->setPlaceholderText(percentual ? QStringLiteral("Desconto sazonal (%)")
                                             : QStringLiteral("Desconto sazonal (R$)"));
    // Written only when it differs, because setText() moves the cursor to the end and would
    // disturb someone correcting a digit in the middle.
    if (m_sazonal->text() != m_venda.textoSazonal())
        m_sazonal->setText(m_venda.textoSazonal());
    m_sazonal->setEnabled(!vazio);
    m_limpar->setVisible(!m_venda.textoSazonal().isEmpty());
    m_valorSazonal->setText(QStringLiteral("- ") + formatMoeda(t.descontoSazonal));
    // The seasonal and loyalty rows take space only while they reduce the total; the plain
    // discount row above is shown even at zero.
    m_linhaSazonal->setVisible(t.descontoSazonal > 0);
    m_sazonalAcimaDoLimite->setVisible(m_venda.sazonalAcimaDoLimite());
    m_valorPremio->setText(QStringLiteral("- ") + formatMoeda(t.descontoFidelidade));
    m_linhaPremio->setVisible(t.descontoFidelidade > 0);
    m_total->setText(formatMoeda(t.totalAPagar));
    const std::vector<ValeAplicado> &vales = m_venda.pagamento().vales();
    // Adds up the full balances of the credits: two of 3000 and 2000 cents show as 5000, even when
    // the sale costs less. What is left to pay is asked of the payment step instead of being
    // subtracted here.
    Cents credito = 0;
    for (const ValeAplicado &v : vales)
        credito += v.saldo;
    const Cents restante = m_venda.pagamento().restante(t.totalAPagar);
    m_valorVales->setText(QStringLiteral("- ") + formatMoeda(credito));
    m_linhaVales->setVisible(!vales.empty());
    m_valorRestante->setText(formatMoeda(restante));
    // A credit can be present before any item is, as at the start of an exchange; its own row
    // shows then, but there is nothing left to pay to speak of yet.
    m_linhaRestante->setVisible(!vales.empty() && !vazio);
    // Off while the sale is being recorded, so that a second click cannot ask for payment again.
    m_pagar->setEnabled(!vazio && !m_venda.pagamento().processando());
}

} // namespace pdv::ui
