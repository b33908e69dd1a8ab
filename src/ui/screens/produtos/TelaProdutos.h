#pragma once

#include "core/domain/Produto.h"

#include <QtWidgets/QWidget>

class QComboBox;
class QLineEdit;

namespace pdv::ui {

class AppContext;
class BusyButton;
class FiltroProdutos;
class ProdutosModel;
class TabelaComAviso;

// "/produtos" and "/produtos?estoque=baixo": the catalogue with its search (a query per
// keystroke, stale answers dropped), the category filter over the loaded rows, the
// low-stock view, export, deactivation, and the entries to import, categories, promotions
// and a new product.
class TelaProdutos : public QWidget {
    Q_OBJECT
public:
    TelaProdutos(AppContext &ctx, bool soEstoqueBaixo, QWidget *parent);

    ProdutosModel *model() const { return m_model; }
    TabelaComAviso *tabela() const { return m_tabela; }

private:
    void montarAcoes();
    void carregarCategorias(std::function<void()> depois = {});
    void carregarProdutos();
    void recarregarTudo();
    void mostrarEstado();
    std::optional<Produto> selecionado() const;
    void abrir(const Produto &p, const QString &sufixo);
    void inativar(const Produto &p);
    void exportar();

    AppContext &m_ctx;
    ProdutosModel *m_model = nullptr;
    FiltroProdutos *m_filtro = nullptr;
    QLineEdit *m_busca = nullptr;
    QComboBox *m_categoria = nullptr;
    TabelaComAviso *m_tabela = nullptr;
    BusyButton *m_exportar = nullptr;
    int m_pedido = 0;
    bool m_carregado = false;
};

} // namespace pdv::ui
