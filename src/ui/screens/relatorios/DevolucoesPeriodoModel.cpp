/*
 * Serves the returns of a period to a table view, one row per return, from two structures that
 * setRows() replaces together: the list, which fixes the row order, and the units by return id,
 * which fill the items cell. data() resolves the row through devolucao(), then answers by column
 * and role: formatted text for display, stored values for the edit role, button labels and
 * disabled buttons for the delegate. The return being reprinted and the choice of date or hour are
 * kept apart from the rows, and their setters announce just the column they change.
 */
#include "ui/screens/relatorios/DevolucoesPeriodoModel.h"

#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/widgets/BotoesLinhaDelegate.h"

#include <QtCore/QStringList>

namespace pdv::ui {

void DevolucoesPeriodoModel::setRows(std::vector<Devolucao> devolucoes,
                                     std::map<qint64, std::vector<UnidadesDevolvidas>> unidades)
{
    // One reset covers both members, so a view can't read the new returns against the old units.
    // m_reimprimindo is left alone: a return still printing when the list is reloaded keeps its
    // busy label.
    beginResetModel();
    m_devolucoes = std::move(devolucoes);
    m_unidades = std::move(unidades);
    endResetModel();
}

const Devolucao *DevolucoesPeriodoModel::devolucao(int linha) const
{
    // The pointer goes into m_devolucoes and dies with the next setRows(). With 3 rows, -1 and 3
    // both give nullptr, so callers may pass the row of an empty selection.
    return linha >= 0 && linha < rowCount() ? &m_devolucoes[size_t(linha)] : nullptr;
}

QString DevolucoesPeriodoModel::itens(qint64 devolucaoId) const
{
    const auto it = m_unidades.find(devolucaoId);
    // A return without an entry shows a dash; an entry with no units in it gives an empty text
    // instead.
    if (it == m_unidades.end())
        return QStringLiteral("—");
    QStringList partes;
    for (const UnidadesDevolvidas &u : it->second)
        partes << QStringLiteral("%1× %2").arg(u.quantidade).arg(u.nome.isEmpty() ? QStringLiteral("—") : u.nome);
    return partes.join(QStringLiteral(", "));
}

void DevolucoesPeriodoModel::setReimprimindo(std::optional<qint64> devolucaoId)
{
    // The whole column is announced because two rows may change, the one that was printing and the
    // one that starts. An empty list has no last row to name, hence the test.
    m_reimprimindo = devolucaoId;
    if (!m_devolucoes.empty())
        emit dataChanged(index(0, Acoes), index(rowCount() - 1, Acoes));
}

bool DevolucoesPeriodoModel::emitiuVale(const Devolucao &d)
{
    // A code that matches no known form of refund compares unequal, so it counts as no vale.
    return reembolsoDeCodigo(d.forma_reembolso) == FormaReembolso::ValeTroca;
}

void DevolucoesPeriodoModel::setComData(bool comData)
{
    if (m_comData == comData)
        return;
    m_comData = comData;
    emit headerDataChanged(Qt::Horizontal, Hora, Hora);
    if (rowCount() > 0)
        emit dataChanged(index(0, Hora), index(rowCount() - 1, Hora));
}

int DevolucoesPeriodoModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_devolucoes.size());
}

int DevolucoesPeriodoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant DevolucoesPeriodoModel::data(const QModelIndex &index, int role) const
{
    const Devolucao *d = index.isValid() ? devolucao(index.row()) : nullptr;
    if (!d)
        return {};
    // The id is answered for every column, which lets a click on the actions cell find its return.
    if (role == Qt::UserRole)
        return d->id;
    const bool alinharDireita = role == Qt::TextAlignmentRole;
    switch (index.column()) {
    case Id:
        if (role == Qt::DisplayRole)
            return QStringLiteral("#%1").arg(d->id);
        if (role == Qt::EditRole)
            return d->id;
        break;
    case Hora:
        if (role == Qt::DisplayRole)
            return m_comData ? formatDateTime(parseDbTimestamp(d->data_hora))
                             : formatTime(parseDbTimestamp(d->data_hora));
        if (role == Qt::EditRole)
            return d->data_hora;
        break;
    case Venda:
        if (role == Qt::DisplayRole)
            return QStringLiteral("#%1").arg(d->venda_id);
        if (role == Qt::EditRole)
            return d->venda_id;
        break;
    case Itens:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::EditRole)
            return itens(d->id);
        break;
    case Valor:
        if (role == Qt::DisplayRole)
            return formatMoeda(d->valor_total);
        if (role == Qt::EditRole)
            return d->valor_total;
        if (alinharDireita)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Reembolso: {
        const std::optional<FormaReembolso> forma = reembolsoDeCodigo(d->forma_reembolso);
        // An unknown refund code is shown as it was stored.
        const QString rotulo = forma ? dadosReembolso(*forma).label : d->forma_reembolso;
        // A refund agreed below the units' worth says how much went back.
        if (role == Qt::DisplayRole)
            return d->valor_reembolso == d->valor_total
                       ? rotulo
                       : QStringLiteral("%1 (%2)").arg(rotulo, formatMoeda(d->valor_reembolso));
        if (role == Qt::EditRole)
            return d->forma_reembolso;
        break;
    }
    case Operador:
        if (role == Qt::DisplayRole)
            return d->operador && !d->operador->isEmpty() ? *d->operador : QStringLiteral("—");
        if (role == Qt::EditRole)
            return d->operador.value_or(QString());
        break;
    case Acoes: {
        // An empty m_reimprimindo equals no id, so no row is busy while nothing prints.
        const bool imprimindo = m_reimprimindo == d->id;
        if (role == BotoesLinhaDelegate::RotulosRole) {
            // The position of a label is the button number of Acao: 0 is the receipt, 1 the vale.
            // The vale has to stay last, since leaving it out must not shift the other.
            QStringList rotulos{imprimindo ? QStringLiteral("Imprimindo…") : QStringLiteral("Reimprimir")};
            if (emitiuVale(*d))
                rotulos << QStringLiteral("Vale");
            return rotulos;
        }
        if (role == BotoesLinhaDelegate::InativasRole && imprimindo)
            return QVariant::fromValue(QList<int>{Reimprimir, ReimprimirVale});
        if (role == Qt::ToolTipRole)
            return emitiuVale(*d) ? QStringLiteral("Reimprimir comprovante de devolução · Reimprimir vale-troca")
                                  : QStringLiteral("Reimprimir comprovante de devolução");
        break;
    }
    default:
        break;
    }
    return {};
}

QVariant DevolucoesPeriodoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == Hora && m_comData)
        return QStringLiteral("Data/Hora");
    // Titles stand in the order of Coluna. The bound below is Colunas, not the array's size, so a
    // new column needs its title here too.
    static const char16_t *const titulos[] = {u"ID",    u"Hora",      u"Venda",    u"Itens",
                                              u"Valor", u"Reembolso", u"Operador", u"Ações"};
    return section >= 0 && section < Colunas ? QString::fromUtf16(titulos[section]) : QVariant();
}

} // namespace pdv::ui
