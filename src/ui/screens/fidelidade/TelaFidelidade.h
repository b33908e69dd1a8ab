#pragma once

#include <QtWidgets/QWidget>

namespace pdv::ui {

class AppContext;
class ComoFunciona;
class FormPlanoFidelidade;

// "/fidelidade": the single loyalty plan. Loads it, lets the shop pick the plan and the
// reward, and saves it (Ctrl+S or "Salvar plano"); every message is an alert titled
// "Fidelidade". The back button returns to "/clientes".
class TelaFidelidade : public QWidget {
    Q_OBJECT
public:
    TelaFidelidade(AppContext &ctx, QWidget *parent);

    FormPlanoFidelidade *formulario() const { return m_form; }

private:
    QWidget *montarCabecalho();
    void carregar();
    void salvar();
    void avisar(const QString &mensagem);

    AppContext &m_ctx;
    QWidget *m_carregando = nullptr;
    QWidget *m_conteudo = nullptr;
    FormPlanoFidelidade *m_form = nullptr;
    ComoFunciona *m_comoFunciona = nullptr;
    bool m_salvando = false;
};

} // namespace pdv::ui
