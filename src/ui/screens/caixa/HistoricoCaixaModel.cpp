/*
 * Presents cash shifts as a flat, read-only table. setRows() replaces the whole list, and data()
 * then answers views from it, one column at a time. Display text is formatted on request, while
 * EditRole hands out the raw value behind it, so code that sorts or compares need not parse
 * formatted text. Column numbers come from the Coluna enum, whose order the titles and the
 * alignment rule depend on.
 */
#include "ui/screens/caixa/HistoricoCaixaModel.h"

#include "core/text/DateText.h"
#include "core/text/MoneyText.h"
#include "ui/screens/caixa/TextosCaixa.h"
#include "ui/widgets/BotoesLinhaDelegate.h"

#include <QtGui/QColor>

namespace pdv::ui {

// The current time is read on each call and the model has no timer, so the duration of an open
// shift advances only when a view asks for the cell again.
QString duracaoSessao(const AberturaCaixa &abertura)
{
    const std::optional<QDateTime> fim = abertura.data_fechamento
                                             ? parseDbTimestamp(*abertura.data_fechamento)
                                             : std::optional<QDateTime>(QDateTime::currentDateTimeUtc());
    return formatDuration(parseDbTimestamp(abertura.data_abertura), fim);
}

void HistoricoCaixaModel::setRows(std::vector<ResumoSessao> sessoes)
{
    // The reset pair must enclose the move: views drop their indexes and read the row count again.
    // References obtained from rows() do not survive this.
    beginResetModel();
    m_sessoes = std::move(sessoes);
    endResetModel();
}

int HistoricoCaixaModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell, and cells have no children in a table; the same holds for the
    // column count.
    return parent.isValid() ? 0 : int(m_sessoes.size());
}

int HistoricoCaixaModel::columnCount(const QModelIndex &parent) const
{
    // Colunas is the last enumerator and so equals the number of columns before it, nine here. New
    // columns go ahead of it.
    return parent.isValid() ? 0 : Colunas;
}

QVariant HistoricoCaixaModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ResumoSessao &s = m_sessoes[size_t(index.row())];
    const AberturaCaixa &a = s.abertura;
    // The shift's id is available from any column, so a caller can identify the row from whichever
    // cell was clicked.
    if (role == Qt::UserRole)
        return a.id;
    const bool fechado = a.status == StatusAbertura::fechado;
    switch (index.column()) {
    case Abertura:
        if (role == Qt::DisplayRole) {
            QString t = formatDateTime(parseDbTimestamp(a.data_abertura)) + QStringLiteral("\nInicial: ") +
                        formatMoeda(a.valor_abertura);
            if (a.aberto_por && !a.aberto_por->isEmpty())
                t += QStringLiteral("\npor ") + *a.aberto_por;
            return t;
        }
        if (role == Qt::EditRole)
            return a.data_abertura;
        break;
    case Fechamento:
        if (role == Qt::DisplayRole) {
            // The status decides here, not the presence of a closing time.
            if (!fechado)
                return QStringLiteral("Em aberto");
            QString t = formatDateTime(parseDbTimestamp(a.data_fechamento.value_or(QString())));
            if (a.fechado_por && !a.fechado_por->isEmpty())
                t += QStringLiteral("\npor ") + *a.fechado_por;
            return t;
        }
        if (role == Qt::EditRole)
            return a.data_fechamento.value_or(QString());
        break;
    case Duracao:
        if (role == Qt::DisplayRole)
            return duracaoSessao(a);
        break;
    case Faturamento:
        if (role == Qt::DisplayRole)
            return formatMoeda(s.faturamento().liquido()) +
                   QStringLiteral("\n%1 %2")
                       .arg(s.qtd_vendas)
                       .arg(s.qtd_vendas == 1 ? QStringLiteral("venda") : QStringLiteral("vendas"));
        if (role == Qt::EditRole)
            return s.faturamento().liquido();
        if (role == Qt::ToolTipRole)
            return textoFaturamento(s.faturamento());
        break;
    case Esperado:
        if (role == Qt::DisplayRole)
            return formatMoeda(s.saldo_esperado);
        if (role == Qt::EditRole)
            return s.saldo_esperado;
        break;
    case Contado:
        if (role == Qt::DisplayRole)
            return a.valor_fechamento ? formatMoeda(*a.valor_fechamento) : QStringLiteral("—");
        // A shift without a counted amount gives an invalid variant instead of 0, which keeps "not
        // counted" apart from a drawer counted as empty. The difference below does likewise.
        if (role == Qt::EditRole)
            return a.valor_fechamento ? QVariant(*a.valor_fechamento) : QVariant();
        break;
    case Diferenca:
        if (role == Qt::DisplayRole)
            return textoDiferenca(s.diferenca);
        if (role == Qt::EditRole)
            return s.diferenca ? QVariant(*s.diferenca) : QVariant();
        // With no colour for this difference the role falls through to the empty result, and the
        // view uses its normal text colour.
        if (role == Qt::ForegroundRole && !corDiferenca(s.diferenca).isEmpty())
            return QColor(corDiferenca(s.diferenca));
        break;
    case Status:
        if (role == Qt::DisplayRole)
            return fechado ? QStringLiteral("Fechado") : QStringLiteral("Aberto");
        if (role == Qt::EditRole)
            return a.status;
        if (role == Qt::ForegroundRole)
            return fechado ? QColor(0x64, 0x74, 0x8b) : QColor(0x16, 0xa3, 0x4a);
        break;
    case Detalhes:
        // This column has no display text: the button's label travels under the delegate's own
        // role.
        if (role == BotoesLinhaDelegate::RotulosRole)
            return QStringList{QStringLiteral("Detalhes")};
        break;
    default:
        break;
    }
    // Reached because the cases above break on roles they do not handle. The range relies on the
    // enum keeping the money columns together: Faturamento, Esperado, Contado, Diferenca.
    if (role == Qt::TextAlignmentRole && index.column() >= Faturamento && index.column() <= Diferenca)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant HistoricoCaixaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // One title per column in enum order, the empty one for Detalhes. Adding or moving a column
    // means changing this array too, as the bounds check below uses Colunas and not the array's
    // length.
    static const char16_t *const titulos[] = {
        u"Abertura", u"Fechamento", u"Duração", u"Faturamento", u"Esperado", u"Contado", u"Diferença", u"Status", u""};
    return section >= 0 && section < Colunas ? QString::fromUtf16(titulos[section]) : QVariant();
}

} // namespace pdv::ui
