#pragma once

#include "core/auth/Permissoes.h"
#include "ui/widgets/FormPanel.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace pdv::ui {

// "Autorização do administrador": names the act, lists the active administrators and asks
// for one's PIN. The right PIN answers the authorisation and closes; a wrong PIN is said in
// the panel (and recorded) and the PIN can be typed again; Escape answers nothing.
class PainelAutorizacao : public FormPanel {
    Q_OBJECT
public:
    using Resposta = std::function<void(std::optional<Autorizacao>)>;
    static PainelAutorizacao *abrir(QWidget *janela, const PedidoAto &pedido, const QString &operador,
                                    Resposta resposta);

private:
    PainelAutorizacao(QWidget *janela, const PedidoAto &pedido, const QString &operador, Resposta resposta);
    void submit() override;
    void carregarAdministradores();
    void responder(std::optional<Autorizacao> autorizacao);

    PedidoAto m_pedido;
    QString m_operador;
    Resposta m_resposta;
    QComboBox *m_administrador = nullptr;
    QLineEdit *m_pin = nullptr;
};

} // namespace pdv::ui
