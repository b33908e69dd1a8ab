#include "ui/screens/configuracoes/SecaoOpcoes.h"

#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

SecaoOpcoes::SecaoOpcoes(const QString &titulo, const QString &texto, const QList<OptionCards::Option> &opcoes,
                         Observable<QString> &store, QWidget *parent)
    : SecaoConfiguracao(titulo, texto, parent), m_cartoes(new OptionCards(opcoes, this))
{
    m_cartoes->setAccessibleName(titulo);
    body()->addWidget(m_cartoes);
    store.observe(this, [this](const QString &valor) { m_cartoes->setSelected(valor); });
    connect(m_cartoes, &OptionCards::selectedChanged, this, [&store](const QString &chave) { store.set(chave); });
}

} // namespace pdv::ui
