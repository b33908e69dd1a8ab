#pragma once

#include "core/domain/Produto.h"

#include <QtCore/QAbstractTableModel>

#include <vector>

namespace pdv::ui {

// The product search's drop-down: name, "SKU: … • Estoque: …" (low stock marked), price
// and the caption "Clique para adicionar". DisplayRole is text, EditRole the raw value,
// UserRole the product id.
class ResultadosProdutoModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Nome, Detalhe, Preco, Acao, Colunas };
    // True on rows whose stock is at or below the low-stock limit.
    static constexpr int EstoqueBaixoRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<Produto> produtos);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<Produto> m_produtos;
};

} // namespace pdv::ui
