#pragma once

#include "ui/screens/configuracoes/SecaoConfiguracao.h"

namespace pdv::ui {

class AppContext;
class Switch;

// "Caixa": how the drawer is counted at closing. Stored as it is switched.
class SecaoCaixa : public SecaoConfiguracao {
    Q_OBJECT
public:
    explicit SecaoCaixa(AppContext &ctx, QWidget *parent = nullptr);

    Switch *contagemCega() const { return m_contagemCega; }

private:
    Switch *m_contagemCega = nullptr;
};

} // namespace pdv::ui
