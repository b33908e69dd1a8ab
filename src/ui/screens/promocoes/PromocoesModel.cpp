/*
 * Turns a vector of promotions into table cells, one element per row. setRows replaces the vector
 * whole, and data reads it afresh on each request, so texts, raw values and colours follow the
 * row's own fields with nothing cached. Offer texts come from descreverPromocao and prices from
 * formatMoeda.
 */
#include "ui/screens/promocoes/PromocoesModel.h"

#include "core/domain/PrecoPromocao.h"
#include "core/text/MoneyText.h"

#include <QtGui/QColor>

namespace pdv::ui {

PromocoesModel::PromocoesModel(QObject *parent) : QAbstractTableModel(parent)
{
}

// An unrecognised kind comes back unchanged, so its row shows the raw code instead of an empty
// cell.
QString PromocoesModel::nomeDoTipo(const QString &tipo)
{
    if (tipo == TipoPromocao::precoFixo)
        return QStringLiteral("Preço promocional");
    if (tipo == TipoPromocao::levePague)
        return QStringLiteral("Leve e pague");
    if (tipo == TipoPromocao::precoQtd)
        return QStringLiteral("Preço por pacote");
    if (tipo == TipoPromocao::segundaUnidade)
        return QStringLiteral("2ª unidade");
    return tipo;
}

// The swap sits between the begin and end of a reset so that attached views drop their old
// indexes, the current one included. A caller that wants to keep its place must read the row
// beforehand.
void PromocoesModel::setRows(std::vector<Promocao> promocoes)
{
    beginResetModel();
    m_promocoes = std::move(promocoes);
    endResetModel();
}

int PromocoesModel::rowCount(const QModelIndex &parent) const
{
    // A table has no nested rows, so a valid parent gets 0; the top level gets the real count.
    return parent.isValid() ? 0 : int(m_promocoes.size());
}

int PromocoesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QVariant PromocoesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Promocao &p = m_promocoes[size_t(index.row())];
    // Answered before the column is looked at, so any cell of a row gives the promotion id.
    if (role == Qt::UserRole)
        return p.id;
    const int coluna = index.column();
    if (role == Qt::DisplayRole) {
        switch (coluna) {
        case Produto:
            return p.produto_nome.value_or(QString()) + QStringLiteral("\nPreço normal: ") +
                   formatMoeda(p.produto_preco_venda);
        case Tipo:
            return nomeDoTipo(p.tipo);
        case Oferta:
            return descreverPromocao(p, p.produto_preco_venda).value_or(QString());
        case Status:
            return p.ativo ? QStringLiteral("● Ativa") : QStringLiteral("● Inativa");
        default:
            return {};
        }
    }
    // Oferta and Acoes have no raw value here and yield an empty variant.
    if (role == Qt::EditRole) {
        switch (coluna) {
        case Produto:
            return p.produto_nome.value_or(QString());
        case Tipo:
            return p.tipo;
        case Status:
            return p.ativo;
        default:
            return {};
        }
    }
    if (coluna == Status) {
        if (role == Qt::ToolTipRole)
            return p.ativo ? QStringLiteral("Clique para desativar") : QStringLiteral("Clique para ativar");
        if (role == Qt::ForegroundRole)
            return p.ativo ? QColor(0x16, 0xa3, 0x4a) : QColor(0x94, 0xa3, 0xb8);
    }
    return {};
}

QVariant PromocoesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and the other roles keep Qt's default, which numbers rows from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Produto:
        return QStringLiteral("Produto");
    case Tipo:
        return QStringLiteral("Tipo");
    case Oferta:
        return QStringLiteral("Oferta");
    case Status:
        return QStringLiteral("Status");
    case Acoes:
        return QStringLiteral("Ações");
    default:
        return {};
    }
}

} // namespace pdv::ui
