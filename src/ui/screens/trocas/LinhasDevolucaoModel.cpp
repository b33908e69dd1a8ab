/*
 * Holds a sale's lines together with what the user chooses for each: units to return now and
 * whether they go back to stock. The table edits both through setData, which limits the quantity
 * to what is left. A new sale or a changed quantity emits escolhaMudou, on which the owner reads
 * valorEscolhido again; itensEscolhidos then turns the choice into the request's items.
 */
#include "ui/screens/trocas/LinhasDevolucaoModel.h"

#include "core/domain/ValorDevolucao.h"
#include "core/text/MoneyText.h"

#include <algorithm>

namespace pdv::ui {

// Each line starts with nothing chosen and the stock box ticked. The signal follows the reset, so
// a listener that sums the lines already sees the new ones.
void LinhasDevolucaoModel::setLinhas(std::vector<LinhaDevolvivel> linhas)
{
    beginResetModel();
    m_linhas.clear();
    for (LinhaDevolvivel &l : linhas)
        m_linhas.push_back({std::move(l), 0, true});
    endResetModel();
    emit escolhaMudou();
}

std::vector<ItemDevolucaoPedido> LinhasDevolucaoModel::itensEscolhidos() const
{
    std::vector<ItemDevolucaoPedido> itens;
    for (const Linha &l : m_linhas) {
        if (l.devolver > 0)
            itens.push_back({l.linha.item_venda_id, l.devolver, l.voltaEstoque});
    }
    return itens;
}

Cents LinhasDevolucaoModel::valorDe(const Linha &l) const
{
    return valorDasUnidades(l.linha.valorLinha, l.linha.vendidas, l.linha.devolvidas, l.devolver);
}

// Lines with no unit chosen are summed too, so this counts on valorDasUnidades giving zero for
// zero units.
Cents LinhasDevolucaoModel::valorEscolhido() const
{
    Cents total = 0;
    for (const Linha &l : m_linhas)
        total += valorDe(l);
    return total;
}

int LinhasDevolucaoModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int LinhasDevolucaoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant LinhasDevolucaoModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Linha &l = m_linhas[size_t(index.row())];
    // The tick has its own role and must be answered before the filter below, which drops roles
    // other than display and edit.
    if (role == Qt::CheckStateRole && index.column() == VoltaEstoque)
        return l.voltaEstoque ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && index.column() != Produto && index.column() != VoltaEstoque)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && index.column() == Devolver)
        return QStringLiteral("Até %1").arg(l.linha.restantes());
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Produto:
        return l.linha.nome;
    case Vendidas:
        return int(l.linha.vendidas);
    case Devolvidas:
        return int(l.linha.devolvidas);
    case Devolver:
        return int(l.devolver); // an int: the table edits it in a spin box
    case VoltaEstoque:
        return role == Qt::DisplayRole ? QStringLiteral("Voltar ao estoque") : QVariant();
    case Valor:
        return formatMoeda(valorDe(l));
    default:
        return {};
    }
}

// Takes just the stock tick and the quantity. With 5 sold and 2 already returned, typing 9 stores
// 3 and typing -1 stores 0; text that is not a number is refused and the earlier quantity stays.
bool LinhasDevolucaoModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    Linha &l = m_linhas[size_t(index.row())];
    if (index.column() == VoltaEstoque && role == Qt::CheckStateRole) {
        // The tick does not alter the line's worth, so escolhaMudou is not emitted.
        l.voltaEstoque = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {role});
        return true;
    }
    if (index.column() != Devolver || role != Qt::EditRole)
        return false;
    bool ok = false;
    const qint64 quantidade = value.toLongLong(&ok);
    if (!ok)
        return false;
    // Never above what is left of the line, never below nothing.
    l.devolver = std::clamp<qint64>(quantidade, 0, l.linha.restantes());
    // The range runs on to Valor because the amount shown is computed from the quantity.
    emit dataChanged(index, this->index(index.row(), Valor));
    emit escolhaMudou();
    return true;
}

Qt::ItemFlags LinhasDevolucaoModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.row() >= rowCount())
        return f;
    // A line with nothing left offers neither editor nor tick box; the screen also uses this flag
    // to find the first line that can be returned.
    const bool resta = m_linhas[size_t(index.row())].linha.restantes() > 0;
    if (index.column() == Devolver && resta)
        f |= Qt::ItemIsEditable;
    if (index.column() == VoltaEstoque && resta)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant LinhasDevolucaoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Same order as Coluna, which indexes this array.
    static const char16_t *const titulos[] = {u"Produto", u"Vendidas", u"Já devolvidas", u"Devolver agora",
                                              u"Estoque", u"Valor"};
    return section >= 0 && section < Colunas ? QString::fromUtf16(titulos[section]) : QVariant();
}

} // namespace pdv::ui
