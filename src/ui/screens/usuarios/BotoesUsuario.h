#pragma once

#include "core/domain/Usuario.h"

#include <QtWidgets/QWidget>

class QToolButton;

namespace pdv::ui {

// A user row's three actions: reset the PIN, grant or remove the role, deactivate or
// reactivate. Named "<acao>-<id>" so the keyboard and the tests reach them.
class BotoesUsuario : public QWidget {
    Q_OBJECT
public:
    BotoesUsuario(const Usuario &usuario, QWidget *parent);

signals:
    void redefinirPin();
    void alternarAdmin();
    void alternarAtivo();

private:
    QToolButton *botao(const QString &nome, const QString &icone, const QString &dica, const QString &rotulo);
};

} // namespace pdv::ui
