/*
 * Presents cash movements as a flat, read-only table with a coloured type cell and a cell for the
 * row's action. setRows() swaps in a new list under a model reset, and data() formats cells from
 * it on request. Display text is for reading, whereas EditRole returns the stored value. Whether a
 * row offers "Estornar" is asked of CaixaService each time, against the full list held here.
 */
#include "ui/screens/caixa/MovimentosModel.h"

#include "core/services/CaixaService.h"
#include "core/text/DateText.h"
#include "core/text/MoneyText.h"

#include "ui/widgets/BotoesLinhaDelegate.h"

#include <QtGui/QColor>

namespace pdv::ui {

// Any type other than the three tested gets the neutral grey, so a new type still displays.
QColor corTipoMovimento(const QString &tipo)
{
    if (tipo == TipoMovimento::venda)
        return QColor(0x16, 0xa3, 0x4a);
    if (tipo == TipoMovimento::sangria)
        return QColor(0xdc, 0x26, 0x26);
    if (tipo == TipoMovimento::reforco)
        return QColor(0x25, 0x63, 0xeb);
    return QColor(0x64, 0x74, 0x8b);
}

void MovimentosModel::setRows(std::vector<MovimentoCaixa> movimentos)
{
    // The list may change only between these two calls; otherwise views would keep indexes to rows
    // that no longer exist.
    beginResetModel();
    m_movimentos = std::move(movimentos);
    endResetModel();
}

int MovimentosModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_movimentos.size());
}

int MovimentosModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant MovimentosModel::data(const QModelIndex &index, int role) const
{
    // An index kept from a longer list may point past the end, so the row is checked before the
    // vector is read.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MovimentoCaixa &m = m_movimentos[size_t(index.row())];
    const auto traco = QStringLiteral("—");
    // Answered before the column switch, so every cell of the row yields the movement's id.
    if (role == Qt::UserRole)
        return m.id;
    switch (index.column()) {
    case Hora:
        if (role == Qt::DisplayRole)
            return formatTime(parseDbTimestamp(m.data_hora));
        if (role == Qt::EditRole)
            return m.data_hora;
        break;
    case Tipo:
        if (role == Qt::DisplayRole)
            return rotuloTipoMovimento(m.tipo).toUpper();
        if (role == Qt::EditRole)
            return m.tipo;
        // The type's colour fills the cell, hence the white text set for the next role.
        if (role == Qt::BackgroundRole)
            return corTipoMovimento(m.tipo);
        if (role == Qt::ForegroundRole)
            return QColor(Qt::white);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        break;
    case Descricao:
        // A missing and an empty note both read as a dash; EditRole returns an empty string for
        // them, so the dash never passes for data.
        if (role == Qt::DisplayRole)
            return m.observacao && !m.observacao->isEmpty() ? *m.observacao : traco;
        if (role == Qt::EditRole)
            return m.observacao.value_or(QString());
        break;
    case Usuario:
        if (role == Qt::DisplayRole)
            return m.usuario && !m.usuario->isEmpty() ? *m.usuario : traco;
        if (role == Qt::EditRole)
            return m.usuario.value_or(QString());
        break;
    case Valor:
        if (role == Qt::DisplayRole)
            return formatMoeda(m.valor);
        if (role == Qt::EditRole)
            return m.valor;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Negative amounts turn red; zero and positive ones fall through to the view's default
        // colour.
        if (role == Qt::ForegroundRole && m.valor < 0)
            return QColor(0xdc, 0x26, 0x26);
        break;
    case Acoes:
        // The whole list goes along with the movement, so the answer can depend on other rows. An
        // empty list of labels means no button is offered.
        if (role == BotoesLinhaDelegate::RotulosRole)
            return CaixaService::estornavel(m, m_movimentos) ? QStringList{QStringLiteral("Estornar")} : QStringList{};
        if (role == Qt::DisplayRole)
            return traco;
        break;
    default:
        break;
    }
    // An invalid variant leaves the role to the view's default.
    return {};
}

QVariant MovimentosModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles are matched by enumerator, so reordering the columns does not misplace them; a new
    // column needs its own case or its header stays blank.
    switch (section) {
    case Hora:
        return QStringLiteral("Hora");
    case Tipo:
        return QStringLiteral("Tipo");
    case Descricao:
        return QStringLiteral("Descrição / Observação");
    case Usuario:
        return QStringLiteral("Usuário");
    case Valor:
        return QStringLiteral("Valor");
    case Acoes:
        return QStringLiteral("Ações");
    default:
        return {};
    }
}

} // namespace pdv::ui
