#pragma once

#include "core/domain/Usuario.h"

#include <QtWidgets/QWidget>

class QTimer;

#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QVBoxLayout;

namespace pdv {
struct SaudeBanco;
}

namespace pdv::ui {

class AppContext;
class BusyButton;
class Logo;
class PaginaBancoDanificado;

// The access screen over the whole window while nobody is signed in: first access
// (creates the first administrator) or sign-in (choose the user, type the PIN).
// Built anew after every sign-out, so the list of users is always current.
class TelaAcesso : public QWidget {
    Q_OBJECT
public:
    // bancoDanificado: the database did not open or failed its check (PaginaBancoDanificado).
    enum class Fase { carregando, setup, login, bancoDanificado };

    explicit TelaAcesso(AppContext &ctx, QWidget *parent = nullptr);

    Fase fase() const { return m_fase; }

protected:
    // Up and Down move through the list of users.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *montarCarregando();
    QWidget *montarSetup();
    QWidget *montarEscolha();
    QWidget *montarPin();

    void iniciar();
    void mostrarPreparacao();
    void mostrarBancoDanificado(const SaudeBanco &saude);
    void mostrarUsuarios();
    void focarUsuario(int indice);
    void escolher(const Usuario &usuario);
    void trocar();
    void entrar();
    void mostrarEspera();
    void atualizarEspera();
    void criarAdministrador();

    void setFase(Fase fase);
    void mostrarPagina(QWidget *page);
    void setErro(const QString &erro);
    void setBusy(bool busy);

    AppContext &m_ctx;
    Fase m_fase = Fase::carregando;
    std::vector<Usuario> m_usuarios;
    std::optional<Usuario> m_selecionado;
    bool m_busy = false;

    Logo *m_logo = nullptr;
    QWidget *m_card = nullptr;
    PaginaBancoDanificado *m_danificado = nullptr;
    QVBoxLayout *m_coluna = nullptr;
    QLabel *m_titulo = nullptr;
    QWidget *m_carregando = nullptr;
    QLabel *m_carregandoTexto = nullptr;
    QProgressBar *m_preparacao = nullptr;
    QTimer *m_relogioPreparacao = nullptr;
    QWidget *m_setup = nullptr;
    QWidget *m_escolha = nullptr;
    QWidget *m_pin = nullptr;
    QLabel *m_erro = nullptr;

    QLineEdit *m_setupNome = nullptr;
    QLineEdit *m_setupPin = nullptr;
    QLineEdit *m_setupConfirmacao = nullptr;
    BusyButton *m_setupSubmit = nullptr;

    QVBoxLayout *m_listaUsuarios = nullptr;
    QLabel *m_semUsuarios = nullptr;

    QLabel *m_ola = nullptr;
    QLineEdit *m_loginPin = nullptr;
    BusyButton *m_loginSubmit = nullptr;
    QTimer *m_relogioEspera = nullptr;
    qint64 m_esperaRestante = 0; // seconds until the next PIN may be tried
};

} // namespace pdv::ui
