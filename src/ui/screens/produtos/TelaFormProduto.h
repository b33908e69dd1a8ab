#pragma once

#include "core/services/FormularioProduto.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace pdv::ui {

class AppContext;
class BusyButton;
class CamposProdutoForm;

// "/produtos/novo" (no id) and "/produtos/[id]/editar": the product form as a screen.
// Enter in a one-line field or Ctrl+S saves; problems show in the alert line above the
// fields with everything typed kept. The edit loads the product first and shows
// "Produto não encontrado" for an id that does not read or names no product.
class TelaFormProduto : public QWidget {
    Q_OBJECT
public:
    // `rotaId` is the route's id text, or nothing for a new product.
    TelaFormProduto(AppContext &ctx, const std::optional<QString> &rotaId, QWidget *parent);

    // A new product asked for from the sale screen, for a code the search did not find:
    // the barcode comes filled in, and saving (or leaving) goes back to the sale, the new
    // product added to the cart.
    void cadastrarParaVenda(const QString &codigoBarras);

private:
    void carregar();
    void salvar();
    void gravar(const ProdutoDoFormulario &lido);
    void mostrarErro(const QString &mensagem);
    QString voltarPara() const;

    AppContext &m_ctx;
    bool m_novo = true;
    bool m_paraVenda = false;
    std::optional<qint64> m_id;
    QStackedWidget *m_paginas = nullptr;
    QPushButton *m_voltar = nullptr;
    QLabel *m_erro = nullptr;
    CamposProdutoForm *m_campos = nullptr;
    BusyButton *m_salvar = nullptr;
};

} // namespace pdv::ui
