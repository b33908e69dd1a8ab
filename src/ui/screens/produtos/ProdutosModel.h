#pragma once

#include "core/domain/Produto.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QIcon>

#include <vector>

namespace pdv::ui {

// The product list's rows, as loaded: one product a row. DisplayRole is the text shown,
// EditRole the raw value (so prices and stock sort as numbers), UserRole the product id,
// EstoqueBaixoRole true at LIMITE_ESTOQUE_BAIXO units or fewer.
class ProdutosModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Produto_, Sku, Preco, Estoque, Status, Acoes, NumColunas };
    static constexpr int EstoqueBaixoRole = Qt::UserRole + 1;

    explicit ProdutosModel(QObject *parent = nullptr);

    void setRows(std::vector<Produto> produtos);
    const Produto &produto(int row) const { return m_produtos.at(size_t(row)); }
    const std::vector<Produto> &produtos() const { return m_produtos; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Produto> m_produtos;
    QIcon m_aviso;
};

} // namespace pdv::ui
