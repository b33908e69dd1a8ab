#pragma once

#include "core/domain/ResumoCaixa.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace pdv::ui {

class AppContext;
class BusyButton;
class DashboardCaixa;

// "/caixa": the register's open shift (cash cards, movements, top-up and withdrawal),
// opening with a float and closing with a drawer count. The body shows one state: loading,
// the failure, the open shift, or the closed register. F2 opens the register and F9
// starts the closing count (actions "acao-caixa-abrir" and "acao-caixa-fechar").
// Administrators also get "Abrir gaveta", which pulses the drawer through the printer.
class TelaCaixa : public QWidget {
    Q_OBJECT
public:
    TelaCaixa(AppContext &ctx, QWidget *parent);

    const std::optional<ResumoCaixa> &resumo() const { return m_resumo; }
    bool carregando() const { return m_carregando; }

private:
    void iniciar();
    void carregarResumo(const QString &focoDepois = {});
    void mostrarEstado(const QString &focoDepois = {});
    void abrirCaixa();
    void fecharCaixa();
    void ligarPaineis();
    // The drawer's pulse after a top-up or withdrawal, when the printer settings ask for it.
    void abrirGavetaAposMovimento();
    // "Estornar" on a top-up or withdrawal: asked, then done as a gated act.
    void estornar(const MovimentoCaixa &movimento);
    // "Abrir gaveta" (administrators only); a failure shows its alert.
    void abrirGavetaManual();
    std::optional<QString> nomeUsuario() const;
    // After a closing: asks whether to print the shift's summary, when a printer is set.
    void oferecerResumo(qint64 aberturaId);

    AppContext &m_ctx;
    std::optional<qint64> m_caixaId;
    std::optional<ResumoCaixa> m_resumo;
    bool m_carregando = true;
    QString m_erro;

    QLabel *m_caixaRotulo = nullptr;
    QPushButton *m_abrir = nullptr;
    QPushButton *m_fechar = nullptr;
    QAction *m_acaoAbrir = nullptr;
    QAction *m_acaoFechar = nullptr;
    QStackedWidget *m_corpo = nullptr;
    QWidget *m_paginaCarregando = nullptr;
    QWidget *m_paginaErro = nullptr;
    QLabel *m_erroTexto = nullptr;
    DashboardCaixa *m_dashboard = nullptr;
    QWidget *m_paginaFechado = nullptr;
    QPushButton *m_abrirAgora = nullptr;
    BusyButton *m_abrirGaveta = nullptr;
};

} // namespace pdv::ui
