#pragma once

#include "ui/screens/configuracoes/SecaoConfiguracao.h"

namespace pdv::ui {

class AppContext;
class Switch;

// "Balcão": how the sale screen starts the next sale. Stored as soon as it is switched.
class SecaoBalcao : public SecaoConfiguracao {
    Q_OBJECT
public:
    explicit SecaoBalcao(AppContext &ctx, QWidget *parent = nullptr);

    Switch *desvincularCliente() const { return m_desvincular; }

private:
    Switch *m_desvincular = nullptr;
};

} // namespace pdv::ui
