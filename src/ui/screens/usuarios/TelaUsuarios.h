#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace pdv::ui {

class AppContext;
class TabelaComAviso;
class UsuariosModel;

// "/usuarios": who may operate the system, for administrators only. Anybody else (by a
// typed route, a key or a screen left open when the user changed) gets the "Acesso
// restrito" notice, no list, and is sent to "/". Ctrl+N opens "Novo usuário".
class TelaUsuarios : public QWidget {
    Q_OBJECT
public:
    TelaUsuarios(AppContext &ctx, QWidget *parent);

    UsuariosModel *modelo() const { return m_modelo; }
    TabelaComAviso *tabela() const { return m_tabela; }

private:
    QWidget *montarCabecalho();
    QWidget *montarRestrito();
    void seguirUsuario();
    void carregar();
    void novoUsuario();
    void redefinirPin(qint64 id);
    void alternarAdmin(qint64 id);
    void alternarAtivo(qint64 id);
    void alterar(qint64 id, std::function<void()> trabalho);

    AppContext &m_ctx;
    QWidget *m_restrito = nullptr;
    QWidget *m_conteudo = nullptr;
    TabelaComAviso *m_tabela = nullptr;
    UsuariosModel *m_modelo = nullptr;
    std::optional<qint64> m_linhaOcupada;
    bool m_liberada = false;
};

} // namespace pdv::ui
