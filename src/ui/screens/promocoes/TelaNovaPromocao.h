#pragma once

#include "core/domain/Produto.h"

#include <QtWidgets/QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QStandardItemModel;
class QVBoxLayout;

namespace pdv::ui {

class AppContext;
class PromocaoForm;

// "/promocoes/nova": find the product (two characters at least, active products only,
// stale answers dropped), then fill the promotion form for it.
class TelaNovaPromocao : public QWidget {
    Q_OBJECT
public:
    TelaNovaPromocao(AppContext &ctx, QWidget *parent);

private:
    void buscar(const QString &texto);
    void escolher(int linha);
    void trocarProduto();

    AppContext &m_ctx;
    QWidget *m_busca = nullptr;
    QLineEdit *m_campoBusca = nullptr;
    QListView *m_resultados = nullptr;
    QStandardItemModel *m_model = nullptr;
    QLabel *m_nada = nullptr;
    QWidget *m_escolhido = nullptr;
    QVBoxLayout *m_formLayout = nullptr;
    PromocaoForm *m_form = nullptr;
    std::vector<Produto> m_encontrados;
    int m_pedido = 0;
};

} // namespace pdv::ui
