/*
 * Feeds a table view with the sales of a period, held in one vector that setRows replaces whole.
 * data() answers each cell by role: formatted text to show, the plain value under EditRole, the
 * sale's id under UserRole, and the button labels that the action cell's delegate asks for. Status
 * and the devolvida flag together decide a row's colour and actions. The sale being reprinted and
 * the date-with-hour switch are kept apart from the rows, so changing them repaints one column
 * without a reset.
 */
#include "ui/screens/relatorios/VendasPeriodoModel.h"

#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/widgets/BotoesLinhaDelegate.h"

#include <QtGui/QColor>

namespace pdv::ui {

// The reprint mark survives a reload: it is matched by sale id, not by row. Pointers handed out by
// venda() do not.
void VendasPeriodoModel::setRows(std::vector<Venda> vendas)
{
    beginResetModel();
    m_vendas = std::move(vendas);
    endResetModel();
}

// Gives null for a row out of range, such as the -1 of an invalid index; the pointer holds until
// the next setRows.
const Venda *VendasPeriodoModel::venda(int linha) const
{
    return linha >= 0 && linha < rowCount() ? &m_vendas[size_t(linha)] : nullptr;
}

void VendasPeriodoModel::setReimprimindo(std::optional<qint64> vendaId)
{
    m_reimprimindo = vendaId;
    // With no rows the last index would be row -1. The whole column is announced because both the
    // sale that was marked and the new one change.
    if (!m_vendas.empty())
        emit dataChanged(index(0, Acoes), index(rowCount() - 1, Acoes));
}

void VendasPeriodoModel::setComData(bool comData)
{
    if (m_comData == comData)
        return;
    m_comData = comData;
    emit headerDataChanged(Qt::Horizontal, Hora, Hora);
    if (rowCount() > 0)
        emit dataChanged(index(0, Hora), index(rowCount() - 1, Hora));
}

int VendasPeriodoModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_vendas.size());
}

int VendasPeriodoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant VendasPeriodoModel::data(const QModelIndex &index, int role) const
{
    const Venda *v = index.isValid() ? venda(index.row()) : nullptr;
    if (!v)
        return {};
    // Answered before the column is looked at, so a selected cell anywhere in the row yields the
    // sale's id.
    if (role == Qt::UserRole)
        return v->id;
    const bool concluida = v->status == StatusVenda::concluida;
    // A sale every unit of which came back has nothing left to return or cancel.
    const bool comAcoes = concluida && !v->devolvida;
    switch (index.column()) {
    case Id:
        if (role == Qt::DisplayRole)
            return QStringLiteral("#%1").arg(v->id);
        if (role == Qt::EditRole)
            return v->id;
        break;
    case Hora:
        if (role == Qt::DisplayRole)
            return m_comData ? formatDateTime(parseDbTimestamp(v->data_hora))
                             : formatTime(parseDbTimestamp(v->data_hora));
        if (role == Qt::EditRole)
            return v->data_hora;
        break;
    case Operador:
        if (role == Qt::DisplayRole)
            return v->operador && !v->operador->isEmpty() ? *v->operador : QStringLiteral("—");
        if (role == Qt::EditRole)
            return v->operador.value_or(QString());
        break;
    case Cliente:
        if (role == Qt::DisplayRole)
            return v->cliente_nome && !v->cliente_nome->isEmpty() ? *v->cliente_nome
                                                                  : QStringLiteral("Consumidor Final");
        if (role == Qt::EditRole)
            return v->cliente_nome.value_or(QString());
        break;
    case Status:
        if (role == Qt::DisplayRole)
            return rotuloStatusVenda(*v);
        if (role == Qt::EditRole)
            return v->status;
        // Green while something can still be returned or cancelled, amber when concluded but
        // returned in full, red for the rest.
        if (role == Qt::ForegroundRole)
            return comAcoes    ? QColor(0x16, 0xa3, 0x4a)
                   : concluida ? QColor(0xd9, 0x77, 0x06)
                               : QColor(0xdc, 0x26, 0x26);
        break;
    case Total:
        if (role == Qt::DisplayRole)
            return formatMoeda(v->total_final);
        if (role == Qt::EditRole)
            return v->total_final;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Acoes:
        if (role == Qt::DisplayRole && !concluida)
            return QStringLiteral("—");
        if (role == BotoesLinhaDelegate::RotulosRole && concluida) {
            // The labels follow the order of Acao, so a button's position is its action; a fully
            // returned sale keeps just position 0, still Reimprimir. An empty m_reimprimindo
            // equals no id.
            QStringList rotulos{m_reimprimindo == v->id ? QStringLiteral("Imprimindo…") : QStringLiteral("Reimprimir")};
            if (comAcoes)
                rotulos << QStringLiteral("Devolver") << QStringLiteral("Cancelar");
            return rotulos;
        }
        // The list holds button positions, not sale ids.
        if (role == BotoesLinhaDelegate::InativasRole && m_reimprimindo == v->id)
            return QVariant::fromValue(QList<int>{Reimprimir});
        if (role == Qt::ToolTipRole && concluida)
            return comAcoes ? QStringLiteral("Reimprimir comprovante · Troca/Devolução · Cancelar venda")
                            : QStringLiteral("Reimprimir comprovante (venda devolvida)");
        break;
    default:
        break;
    }
    return {};
}

QVariant VendasPeriodoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep Qt's default answers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == Hora && m_comData)
        return QStringLiteral("Data/Hora");
    // Titles stand in the order of Coluna; a new column needs its title here too, or the lookup
    // below reads past the array.
    static const char16_t *const titulos[] = {u"ID", u"Hora", u"Operador", u"Cliente", u"Status", u"Total", u"Ações"};
    return section >= 0 && section < Colunas ? QString::fromUtf16(titulos[section]) : QVariant();
}

} // namespace pdv::ui
