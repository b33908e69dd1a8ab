#pragma once

#include "core/auth/Permissoes.h"
#include "ui/screens/configuracoes/SecaoConfiguracao.h"

#include <map>

class QLabel;
class QSpinBox;

namespace pdv::ui {

class AppContext;
class Switch;

// "Permissões": one switch per act an operator may do without an administrator's PIN, and
// the discount limit. The rules live in the database, so every window of the shop follows
// them; an administrator changes them (each change is stored at once), an operator reads them.
class SecaoPermissoes : public SecaoConfiguracao {
    Q_OBJECT
public:
    explicit SecaoPermissoes(AppContext &ctx, QWidget *parent = nullptr);

private:
    void carregar();
    void salvar();
    void mostrar(const RegrasPermissao &regras);
    void seguirUsuario();

    AppContext &m_ctx;
    std::map<Ato, Switch *> m_switches;
    QSpinBox *m_limite = nullptr;
    QLabel *m_situacao = nullptr;
    RegrasPermissao m_regras;
    bool m_carregado = false;
};

} // namespace pdv::ui
