#pragma once

#include "ui/widgets/Card.h"

namespace pdv::ui {

// One section of the settings screen: a card with its title and a line of explanation.
class SecaoConfiguracao : public Card {
    Q_OBJECT
public:
    SecaoConfiguracao(const QString &titulo, const QString &texto, QWidget *parent = nullptr);

protected:
    // A control's label above it, and the control's accessible name when it has none.
    void adicionarRotulo(const QString &rotulo, QWidget *controle);
    // A muted line of help below a control.
    void adicionarDica(const QString &dica);
};

} // namespace pdv::ui
