#pragma once

#include "core/domain/ResumoCaixa.h"
#include "ui/widgets/ModalPanel.h"

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTableView;

namespace pdv::ui {

class BusyButton;
class MovimentosModel;

// One shift in detail: its times, figures, opening observation and movements, and its two
// printed reports. `imprimir(completo, pronto)` prints and calls `pronto` when done; while
// a print runs both buttons are off and Escape does not close the panel ("Fechar" does).
class DetalheSessao : public ModalPanel {
    Q_OBJECT
public:
    using Imprimir = std::function<void(bool completo, std::function<void()> pronto)>;

    static DetalheSessao *abrir(QWidget *janela, const ResumoSessao &sessao, Imprimir impressao);

    // The movements once read; nothing when the read failed (the list stays empty).
    void mostrarMovimentos(std::optional<std::vector<MovimentoCaixa>> movimentos);

protected:
    void cancel() override;

private:
    DetalheSessao(QWidget *janela, const ResumoSessao &sessao, Imprimir impressao);
    void imprimir(bool completo);

    Imprimir m_imprimir;
    MovimentosModel *m_modelo = nullptr;
    QTableView *m_tabela = nullptr;
    QLabel *m_situacao = nullptr;
    BusyButton *m_resumo = nullptr;
    BusyButton *m_completo = nullptr;
    bool m_imprimindo = false;
};

} // namespace pdv::ui
