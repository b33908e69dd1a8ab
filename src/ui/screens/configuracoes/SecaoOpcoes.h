#pragma once

#include "ui/common/Observable.h"
#include "ui/screens/configuracoes/SecaoConfiguracao.h"
#include "ui/widgets/OptionCards.h"

namespace pdv::ui {

// A section that is one choice among cards, kept in a text store (theme, density):
// the store's value is highlighted and a click sets it.
class SecaoOpcoes : public SecaoConfiguracao {
    Q_OBJECT
public:
    SecaoOpcoes(const QString &titulo, const QString &texto, const QList<OptionCards::Option> &opcoes,
                Observable<QString> &store, QWidget *parent = nullptr);

    OptionCards *cartoes() const { return m_cartoes; }

private:
    OptionCards *m_cartoes = nullptr;
};

} // namespace pdv::ui
