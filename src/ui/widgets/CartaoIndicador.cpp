/*
 * Fills a card with three stacked labels: title, value and caption. The setters change the labels
 * directly and the getters read them back, so the labels are the only store of the texts. Colours
 * are set as a style sheet on the label itself, which takes precedence over the application's.
 */
#include "ui/widgets/CartaoIndicador.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

// Card gets no title, so that it adds no heading of its own and the title here can have the muted
// role.
CartaoIndicador::CartaoIndicador(const QString &nome, const QString &titulo, const QString &legenda, QWidget *parent)
    : Card({}, parent)
{
    setObjectName(nome);
    auto *rotulo = new QLabel(titulo, this);
    rotulo->setProperty("role", QStringLiteral("muted"));
    m_valor = new QLabel(this);
    m_valor->setObjectName(nome + QStringLiteral("Valor"));
    m_valor->setProperty("role", QStringLiteral("title"));
    m_valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_legenda = new QLabel(legenda, this);
    m_legenda->setObjectName(nome + QStringLiteral("Legenda"));
    m_legenda->setProperty("role", QStringLiteral("muted"));
    m_legenda->setWordWrap(true);
    // A screen reader says the figure, then what it is.
    m_valor->setAccessibleDescription(titulo);
    body()->addWidget(rotulo);
    body()->addWidget(m_valor);
    body()->addWidget(m_legenda);
    // Spare height goes below the caption, which keeps the three labels together at the top.
    body()->addStretch(1);
}

void CartaoIndicador::setValor(const QString &valor)
{
    m_valor->setText(valor);
}

void CartaoIndicador::setLegenda(const QString &legenda)
{
    m_legenda->setText(legenda);
}

void CartaoIndicador::setTom(const QString &tom)
{
    static const QHash<QString, QString> cores{{QStringLiteral("success"), QStringLiteral("#16a34a")},
                                               {QStringLiteral("danger"), QStringLiteral("#dc2626")},
                                               {QStringLiteral("warning"), QStringLiteral("#d97706")}};
    // An unknown tone finds no colour and, like the empty one, clears the label's own style sheet.
    const QString cor = cores.value(tom);
    m_valor->setStyleSheet(cor.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(cor));
    setProperty("tom", tom);
}

void CartaoIndicador::setCorLegenda(const QString &cor)
{
    // Clearing the label's style sheet lets the muted role's colour show again.
    m_legenda->setStyleSheet(cor.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(cor));
}

QString CartaoIndicador::valor() const
{
    return m_valor->text();
}

QString CartaoIndicador::legenda() const
{
    return m_legenda->text();
}

} // namespace pdv::ui
