/*
 * Builds the common frame of a settings section: the constructor puts the explanation first in the
 * card's body, and the helpers append to that same layout in call order.
 */
#include "ui/screens/configuracoes/SecaoConfiguracao.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

SecaoConfiguracao::SecaoConfiguracao(const QString &titulo, const QString &texto, QWidget *parent)
    : Card(titulo, parent)
{
    auto *explicacao = new QLabel(texto, this);
    explicacao->setProperty("role", QStringLiteral("muted"));
    explicacao->setWordWrap(true);
    body()->addWidget(explicacao);
    body()->addSpacing(4);
}

// Adds only the label. The caller must add controle to the body right after, or other widgets come
// between them.
void SecaoConfiguracao::adicionarRotulo(const QString &rotulo, QWidget *controle)
{
    auto *label = new QLabel(rotulo, this);
    label->setBuddy(controle);
    QFont fonte = label->font();
    fonte.setBold(true);
    label->setFont(fonte);
    if (controle->accessibleName().isEmpty())
        controle->setAccessibleName(rotulo);
    body()->addSpacing(6);
    body()->addWidget(label);
}

void SecaoConfiguracao::adicionarDica(const QString &dica)
{
    auto *label = new QLabel(dica, this);
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    body()->addWidget(label);
}

} // namespace pdv::ui
