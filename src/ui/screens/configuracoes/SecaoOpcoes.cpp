/*
 * Holds the part of a choice section that needs no template: the header's constructor turns its
 * table into cards and delegates here.
 */
#include "ui/screens/configuracoes/SecaoOpcoes.h"

#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

SecaoOpcoes::SecaoOpcoes(const QString &titulo, const QString &texto, const QList<OptionCards::Option> &opcoes,
                         QWidget *parent)
    : SecaoConfiguracao(titulo, texto, parent), m_cartoes(new OptionCards(opcoes, this))
{
    m_cartoes->setAccessibleName(titulo);
    body()->addWidget(m_cartoes);
}

} // namespace pdv::ui
