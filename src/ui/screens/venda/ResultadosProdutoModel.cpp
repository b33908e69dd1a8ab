/*
 * Offers a list of found products to a view as a flat table, one row per product. setRows()
 * replaces the whole list, and data() answers each role from the stored product, so text, raw
 * value and stock warning come from the same record.
 */
#include "ui/screens/venda/ResultadosProdutoModel.h"

#include "core/text/MoneyText.h"

#include <QtGui/QColor>

namespace pdv::ui {

void ResultadosProdutoModel::setRows(std::vector<Produto> produtos)
{
    // The swap has to sit between the two reset calls: views drop their old indexes and selection.
    beginResetModel();
    m_produtos = std::move(produtos);
    endResetModel();
}

int ResultadosProdutoModel::rowCount(const QModelIndex &parent) const
{
    // Table rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_produtos.size());
}

int ResultadosProdutoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant ResultadosProdutoModel::data(const QModelIndex &index, int role) const
{
    // Turns away foreign or out-of-range indexes before the row is used on the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Produto &p = m_produtos[size_t(index.row())];
    const bool baixo = p.estoque_atual <= LIMITE_ESTOQUE_BAIXO;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Nome:
            return p.nome;
        case Detalhe:
            return QStringLiteral("SKU: %1 • Estoque: %2").arg(p.sku).arg(p.estoque_atual);
        case Preco:
            return formatMoeda(p.preco_venda);
        case Acao:
            return QStringLiteral("Clique para adicionar");
        }
        return {};
    case Qt::EditRole:
        switch (index.column()) {
        case Nome:
            return p.nome;
        case Detalhe:
            return p.estoque_atual;
        case Preco:
            // The amount as stored, unformatted; the action column has no raw value and falls
            // through to an empty one.
            return p.preco_venda;
        }
        return {};
    case Qt::UserRole:
        return p.id;
    case EstoqueBaixoRole:
        return baixo;
    case Qt::ForegroundRole:
        if (index.column() == Detalhe && baixo)
            return QColor(0xd9, 0x77, 0x06);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == Preco || index.column() == Acao)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    return {};
}

} // namespace pdv::ui
