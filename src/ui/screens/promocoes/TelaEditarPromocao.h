#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QVBoxLayout;

namespace pdv::ui {

class AppContext;

// "/promocoes/[id]/editar": the promotion and its product loaded, then the promotion form
// (the product cannot change). A promotion or product that is gone shows why instead.
class TelaEditarPromocao : public QWidget {
    Q_OBJECT
public:
    TelaEditarPromocao(AppContext &ctx, const QString &rotaId, QWidget *parent);

private:
    void mostrarErro(const QString &mensagem);

    AppContext &m_ctx;
    QVBoxLayout *m_conteudo = nullptr;
    QLabel *m_carregando = nullptr;
};

} // namespace pdv::ui
