/*
 * Shows a list of found sales to a Qt table view, one row per sale, from a vector held in memory.
 * A new result replaces the whole vector, and the view then asks for each cell by row, column and
 * role. Cell reads and outside callers share one bounds-checked row lookup, so a row that no
 * longer exists gives no sale instead of a bad access.
 */
#include "ui/screens/trocas/VendasEncontradasModel.h"

#include "core/text/DateText.h"
#include "core/text/MoneyText.h"

namespace pdv::ui {

void VendasEncontradasModel::setRows(std::vector<Venda> vendas)
{
    beginResetModel();
    m_vendas = std::move(vendas);
    endResetModel();
}

// The pointer goes into the model's own vector, so it holds only until the next setRows. Copy what
// must outlive that.
const Venda *VendasEncontradasModel::venda(int linha) const
{
    return linha >= 0 && linha < rowCount() ? &m_vendas[size_t(linha)] : nullptr;
}

int VendasEncontradasModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_vendas.size());
}

int VendasEncontradasModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant VendasEncontradasModel::data(const QModelIndex &index, int role) const
{
    const Venda *v = index.isValid() ? venda(index.row()) : nullptr;
    if (!v)
        return {};
    // Any column answers the sale's id for this role, so a caller needs only the row to know the
    // sale.
    if (role == Qt::UserRole)
        return v->id;
    if (role == Qt::TextAlignmentRole && index.column() == Total)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case DataHora:
        return formatDateTime(parseDbTimestamp(v->data_hora));
    case Numero:
        return QStringLiteral("#%1").arg(v->id);
    case Cliente:
        return v->cliente_nome && !v->cliente_nome->isEmpty() ? *v->cliente_nome : QStringLiteral("Consumidor Final");
    case Total:
        return formatMoeda(v->total_final);
    case Status:
        return rotuloStatusVenda(*v);
    default:
        return {};
    }
}

QVariant VendasEncontradasModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by column number, so the titles must stay in the order of the Coluna enum.
    static const char16_t *const titulos[] = {u"Data/Hora", u"Venda", u"Cliente", u"Total", u"Status"};
    return section >= 0 && section < Colunas ? QString::fromUtf16(titulos[section]) : QVariant();
}

} // namespace pdv::ui
