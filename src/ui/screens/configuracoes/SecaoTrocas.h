#pragma once

#include "ui/screens/configuracoes/SecaoConfiguracao.h"

class QSpinBox;

namespace pdv::ui {

class AppContext;

// "Trocas e devoluções": how many days a vale-troca issued from now on is accepted. The
// number is stored when it is confirmed (Enter, leaving the field, the arrows), never
// half typed.
class SecaoTrocas : public SecaoConfiguracao {
    Q_OBJECT
public:
    explicit SecaoTrocas(AppContext &ctx, QWidget *parent = nullptr);

    QSpinBox *validade() const { return m_validade; }

private:
    QSpinBox *m_validade = nullptr;
};

} // namespace pdv::ui
