/*
 * Builds one row of the drawer count and keeps the field, subtotal, buttons and highlight in
 * agreement. The quantity itself lives in the CampoQuantidade. Typed changes come in through the
 * field's signal, while the buttons and outside callers go through setQuantidade(); both paths end
 * in mostrar() and in quantidadeAlterada, which the owner listens to.
 */
#include "ui/screens/caixa/LinhaDenominacao.h"

#include "core/domain/ContaExata.h"
#include "core/text/MoneyText.h"
#include "ui/screens/caixa/CampoQuantidade.h"
#include "ui/widgets/Badge.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

QToolButton *botaoPasso(const QString &texto, const QString &nome, const QString &acessivel, QWidget *parent)
{
    auto *botao = new QToolButton(parent);
    botao->setText(texto);
    botao->setObjectName(nome);
    botao->setAccessibleName(acessivel);
    botao->setToolTip(acessivel);
    // A click on the button leaves the focus where it was, so typing can go on in the count field.
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setAutoRaise(false);
    botao->setFixedSize(28, 28);
    return botao;
}

} // namespace

LinhaDenominacao::LinhaDenominacao(const Denominacao &denominacao, QWidget *parent)
    : QFrame(parent), m_denominacao(denominacao)
{
    const QString id = QString::fromUtf16(denominacao.id);
    const QString label = QString::fromUtf16(denominacao.label);
    setObjectName(QStringLiteral("fechar-linha-") + id);
    setProperty("destaque", false);
    // The rule matches on the dynamic property destaque, which mostrar() switches.
    setStyleSheet(QStringLiteral("QFrame[destaque=\"true\"] { background: rgba(37, 99, 235, 0.10); "
                                 "border-radius: 6px; }"));

    // A coin shows its formatted value in the badge and its label as the name; a note shows its
    // label in the badge and "Cédula " plus the label as the name.
    auto *badge = new Badge(denominacao.moeda ? formatMoeda(denominacao.valor) : label,
                            denominacao.moeda ? QStringLiteral("warning") : QStringLiteral("success"), this);
    badge->setAlignment(Qt::AlignCenter);
    badge->setMinimumWidth(72);
    auto *nome = new QLabel(denominacao.moeda ? label : QStringLiteral("Cédula ") + label, this);
    m_subtotal = new QLabel(QStringLiteral("—"), this);
    m_subtotal->setObjectName(QStringLiteral("fechar-subtotal-") + id);
    m_subtotal->setProperty("role", QStringLiteral("muted"));
    auto *textos = new QVBoxLayout;
    textos->setSpacing(0);
    textos->addWidget(nome);
    textos->addWidget(m_subtotal);

    m_menos = botaoPasso(QStringLiteral("−"), QStringLiteral("fechar-menos-") + id, QStringLiteral("Diminuir ") + label,
                         this);
    m_mais =
        botaoPasso(QStringLiteral("+"), QStringLiteral("fechar-mais-") + id, QStringLiteral("Aumentar ") + label, this);
    m_campo = new CampoQuantidade(this);
    m_campo->setObjectName(QStringLiteral("fechar-qtd-") + id);
    m_campo->setAccessibleName(QStringLiteral("Quantidade de ") + label);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(badge);
    layout->addLayout(textos, 1);
    layout->addWidget(m_menos);
    layout->addWidget(m_campo);
    layout->addWidget(m_mais);

    // Both buttons may ask for a value one step out of range; setQuantidade() clamps it.
    connect(m_menos, &QToolButton::clicked, this, [this] { setQuantidade(quantidade() - 1); });
    connect(m_mais, &QToolButton::clicked, this, [this] { setQuantidade(quantidade() + 1); });
    connect(m_campo, &CampoQuantidade::quantidadeAlterada, this, [this](qint64 q) {
        mostrar(q);
        emit quantidadeAlterada(q);
    });
    // Sets the starting state through the usual path: a dash for the subtotal and the minus button
    // off.
    mostrar(0);
}

qint64 LinhaDenominacao::quantidade() const
{
    return m_campo->quantidade();
}

void LinhaDenominacao::setQuantidade(qint64 quantidade)
{
    // Limits the request to 0..MAX_PECAS_POR_DENOMINACAO: a minus click at 0 asks for -1 and gets
    // 0.
    quantidade = std::clamp<qint64>(quantidade, 0, MAX_PECAS_POR_DENOMINACAO);
    // The text is compared as well as the number: a field reading "05" already counts 5, yet it
    // still has to be rewritten as "5".
    if (quantidade == m_campo->quantidade() && m_campo->text() == QString::number(quantidade))
        return;
    // Must be taken before the field is overwritten, or it would be false every time. It keeps a
    // mere rewrite of the text from being announced as a change.
    const bool mudou = quantidade != m_campo->quantidade();
    m_campo->setQuantidade(quantidade);
    mostrar(quantidade);
    if (mudou)
        emit quantidadeAlterada(quantidade);
}

void LinhaDenominacao::mostrar(qint64 quantidade)
{
    // Value is in cents: 3 pieces of 50 give 150. A count of 0 shows a dash instead of a zero
    // amount.
    m_subtotal->setText(quantidade > 0
                            ? QStringLiteral("= ") + formatMoeda(multiplicaSaturado(quantidade, m_denominacao.valor))
                            : QStringLiteral("—"));
    m_menos->setEnabled(quantidade > 0);
    m_mais->setEnabled(quantidade < MAX_PECAS_POR_DENOMINACAO);
    // Qt does not re-evaluate property selectors when a dynamic property changes, so the style is
    // removed and applied again. That is done only when the highlight flips: 0 to 1 does it, 1 to
    // 2 does not.
    if (property("destaque").toBool() != (quantidade > 0)) {
        setProperty("destaque", quantidade > 0);
        style()->unpolish(this);
        style()->polish(this);
    }
}

} // namespace pdv::ui
