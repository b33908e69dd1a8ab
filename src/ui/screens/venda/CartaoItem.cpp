/*
 * Shows one cart line as a card and sends its edits to the sale. Clicks and typing do not change
 * the figures here: they call the sale with the product's id, and the card shows a new state when
 * mostrar is given the recalculated line. mostrar also refreshes the mode and quantity that the
 * handlers use for the next edit, so it has to run before the card is used.
 */
#include "ui/screens/venda/CartaoItem.h"

#include "core/domain/DescontoManual.h"
#include "core/domain/PrecoPromocao.h"
#include "core/text/MoneyText.h"
#include "ui/screens/venda/VendaEmAndamento.h"
#include "ui/widgets/Badge.h"
#include "ui/widgets/RotuloElidido.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace pdv::ui {

namespace {

// The visible text is a symbol, so the label serves as both accessible name and tooltip. With
// TabFocus a click leaves the keyboard focus where it was, while Tab still reaches the button.
QPushButton *botao(const QString &texto, const QString &nome, const QString &rotulo, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAccessibleName(rotulo);
    b->setToolTip(rotulo);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

// The product id is fixed for the card's life and ties each edit to its line. The labels stay
// without figures until the first mostrar.
CartaoItem::CartaoItem(VendaEmAndamento &venda, qint64 produtoId, QWidget *parent)
    : QFrame(parent), m_venda(venda), m_produtoId(produtoId)
{
    setObjectName(QStringLiteral("item-%1").arg(produtoId));
    setProperty("card", true);

    m_nome = new RotuloElidido(this);
    m_nome->setObjectName(QStringLiteral("itemNome"));
    m_nome->setProperty("role", QStringLiteral("cardTitle"));
    m_promo = new Badge({}, QStringLiteral("success"), this);
    m_promo->setObjectName(QStringLiteral("itemPromocao"));
    // The label is empty for now because it includes the product's name, which mostrar supplies.
    m_remover = botao(QStringLiteral("✕"), QStringLiteral("itemRemover"), {}, this);
    m_remover->setProperty("variant", QStringLiteral("ghost"));
    m_menos = botao(QStringLiteral("−"), QStringLiteral("itemMenos"), QStringLiteral("Diminuir quantidade"), this);
    m_quantidade = new QLabel(this);
    m_quantidade->setObjectName(QStringLiteral("itemQuantidade"));
    m_quantidade->setAlignment(Qt::AlignCenter);
    // The minimum width keeps the + button from shifting when a short quantity gains a digit.
    m_quantidade->setMinimumWidth(28);
    m_mais = botao(QStringLiteral("+"), QStringLiteral("itemMais"), QStringLiteral("Aumentar quantidade"), this);
    m_unitario = new QLabel(this);
    m_unitario->setObjectName(QStringLiteral("itemUnitario"));
    m_unitario->setProperty("role", QStringLiteral("muted"));
    m_bruto = new QLabel(this);
    m_bruto->setObjectName(QStringLiteral("itemBruto"));
    m_bruto->setProperty("role", QStringLiteral("muted"));
    // Starting from the label's own font changes nothing but the strike-out.
    QFont riscado = m_bruto->font();
    riscado.setStrikeOut(true);
    m_bruto->setFont(riscado);
    m_liquido = new QLabel(this);
    m_liquido->setObjectName(QStringLiteral("itemLiquido"));
    m_liquido->setStyleSheet(QStringLiteral("font-weight: 700;"));

    m_percentual =
        botao(QStringLiteral("%"), QStringLiteral("itemModoPercentual"), QStringLiteral("Desconto em %"), this);
    m_reais = botao(QStringLiteral("R$"), QStringLiteral("itemModoValor"), QStringLiteral("Desconto em R$"), this);
    // The two buttons are not in an exclusive group; mostrar checks one and unchecks the other
    // from the item's mode.
    m_percentual->setCheckable(true);
    m_reais->setCheckable(true);
    m_desconto = new QLineEdit(this);
    m_desconto->setObjectName(QStringLiteral("itemDesconto"));
    m_desconto->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_desconto->setMaximumWidth(110);
    m_valorDesconto = new QLabel(this);
    m_valorDesconto->setObjectName(QStringLiteral("itemValorDesconto"));
    m_acimaDoLimite = new QLabel(QStringLiteral("Acima do limite: o administrador precisará autorizar"), this);
    m_acimaDoLimite->setObjectName(QStringLiteral("itemAcimaDoLimite"));
    m_acimaDoLimite->setProperty("role", QStringLiteral("error"));
    m_acimaDoLimite->setWordWrap(true);
    m_acimaDoLimite->hide();

    auto *topo = new QHBoxLayout;
    topo->addWidget(m_nome); // the name gives way before the figures and the ✕
    topo->addWidget(m_promo);
    topo->addStretch(1);
    topo->addWidget(m_remover);

    auto *meio = new QHBoxLayout;
    meio->addWidget(m_menos);
    meio->addWidget(m_quantidade);
    meio->addWidget(m_mais);
    meio->addSpacing(8);
    meio->addWidget(m_unitario);
    meio->addStretch(1);
    auto *valores = new QVBoxLayout;
    valores->setSpacing(0);
    valores->addWidget(m_bruto, 0, Qt::AlignRight);
    valores->addWidget(m_liquido, 0, Qt::AlignRight);
    meio->addLayout(valores);

    auto *desconto = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Desconto"), this);
    rotulo->setProperty("role", QStringLiteral("muted"));
    desconto->addWidget(rotulo);
    desconto->addWidget(m_percentual);
    desconto->addWidget(m_reais);
    desconto->addWidget(m_desconto);
    desconto->addWidget(m_valorDesconto);
    desconto->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    layout->addLayout(topo);
    layout->addLayout(meio);
    layout->addLayout(desconto);
    layout->addWidget(m_acimaDoLimite); // its own line: it never pushes the figures or the ✕ aside

    connect(m_remover, &QPushButton::clicked, this, [this] { m_venda.remover(m_produtoId); });
    // The quantity stops at 1: from 2 it goes to 1, and from 1 it is sent as 1 again. Taking the
    // line out of the sale is left to the ✕.
    connect(m_menos, &QPushButton::clicked, this,
            [this] { m_venda.setQuantidade(m_produtoId, std::max<qint64>(1, m_qtd - 1)); });
    connect(m_mais, &QPushButton::clicked, this, [this] { m_venda.setQuantidade(m_produtoId, m_qtd + 1); });
    connect(m_percentual, &QPushButton::clicked, this, [this] { mudarModo(DescontoModo::percentual); });
    connect(m_reais, &QPushButton::clicked, this, [this] { mudarModo(DescontoModo::valor); });
    // textEdited reports only what the user types. With textChanged, the setText in mostrar would
    // send the discount back to the sale and could start a loop.
    connect(m_desconto, &QLineEdit::textEdited, this,
            [this](const QString &texto) { m_venda.setDescontoItem(m_produtoId, m_modo, texto); });
}

// m_modo is not set here; it follows when mostrar receives the line. A "10" typed as a percentage
// is thus sent again as an amount in reais.
void CartaoItem::mudarModo(DescontoModo modo)
{
    // The typed text stays and is read in the new mode.
    m_venda.setDescontoItem(m_produtoId, modo, m_desconto->text());
}

// Refills the whole card from one calculated line. The card is reused between calls, so whatever
// one state shows, colours or hides has to be set again for the other.
void CartaoItem::mostrar(const ItemCarrinhoDetalhado &linha)
{
    const ItemCarrinho &item = linha.item;
    // The handlers read these copies, so the next click on + counts from the quantity shown.
    m_modo = item.descontoModo;
    m_qtd = item.quantidade;
    m_nome->setTextoCompleto(item.produto.nome);
    m_remover->setAccessibleName(QStringLiteral("Remover %1 da venda").arg(item.produto.nome));
    m_remover->setToolTip(m_remover->accessibleName());
    const std::optional<QString> promo = linha.promo ? descreverPromocao(*linha.promo) : std::nullopt;
    m_promo->setText(QStringLiteral("% ") + promo.value_or(QString()));
    // The badge needs both a promotion that takes something off this line and a description of it.
    m_promo->setVisible(linha.descontoPromo > 0 && promo);
    m_quantidade->setText(QString::number(item.quantidade));
    m_unitario->setText(QStringLiteral("%1 × %2").arg(item.quantidade).arg(formatMoeda(item.produto.preco_venda)));
    m_bruto->setText(formatMoeda(linha.subtotalBruto));
    // With no discount the gross figure would only repeat the net one, so it is hidden.
    m_bruto->setVisible(linha.descontoTotal > 0);
    m_liquido->setText(formatMoeda(linha.subtotalLiquido));
    const bool percentual = item.descontoModo == DescontoModo::percentual;
    m_percentual->setChecked(percentual);
    m_reais->setChecked(!percentual);
    m_desconto->setPlaceholderText(percentual ? QStringLiteral("0%") : QStringLiteral("R$ 0,00"));
    // Writing the text moves the cursor to the end, so it is written only when it differs;
    // otherwise typing in the middle of the number would be disturbed.
    if (m_desconto->text() != item.descontoInput)
        m_desconto->setText(item.descontoInput);
    // The manual discount applies to what the promotion leaves: a gross of 50,00 with 5,00 of
    // promotion gives a base of 45,00. A typed amount of 48,00 is then too large, although it is
    // below the gross.
    const Cents base = linha.subtotalBruto - linha.descontoPromo;
    const bool excede = descontoExcedeBase(item.descontoModo, item.descontoInput, base);
    // A discount that is refused or needs the owner reads as a fault, in red; a plain one in green.
    const auto &limite = m_venda.limiteDesconto();
    // Without a configured limit no discount counts as above it. This test takes the calculated
    // discount, while the one for excess reads the typed text.
    const bool acimaDoLimite = limite && descontoAcimaDoLimite(linha.descontoManual, base, *limite);
    m_valorDesconto->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 600;")
            .arg(excede || acimaDoLimite ? QStringLiteral("#dc2626") : QStringLiteral("#16a34a")));
    // The warning is independent of the excess text below, so both can show at once.
    m_acimaDoLimite->setVisible(acimaDoLimite);
    if (excede) {
        m_valorDesconto->setText(QStringLiteral("Maior que o item: - %1").arg(formatMoeda(linha.descontoManual)));
        m_valorDesconto->setToolTip(
            QStringLiteral("O desconto digitado passa do valor do item (%1); vale no máximo o valor do item.")
                .arg(formatMoeda(base)));
    } else {
        m_valorDesconto->setText(QStringLiteral("- ") + formatMoeda(linha.descontoManual));
        // Clears the explanation left by an earlier discount that was too large.
        m_valorDesconto->setToolTip({});
    }
    // With no manual discount the amount is hidden, so "- R$ 0,00" does not appear.
    m_valorDesconto->setVisible(linha.descontoManual > 0);
}

} // namespace pdv::ui
