/*
 * Serves a list of products to Qt views as a flat, read-only table. Rows arrive whole through
 * setRows and are held by the model; data() then picks the product by row and answers by role
 * first and column second. The texts, the raw values for sorting and the low-stock and inactive
 * cues are worked out on each request, so nothing has to be kept in step with the rows.
 */
#include "ui/screens/produtos/ProdutosModel.h"

#include "core/text/MoneyText.h"

#include <QtGui/QColor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace pdv::ui {

ProdutosModel::ProdutosModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Fetched once and reused for each low-stock cell. The style belongs to the application, so a
    // QApplication must exist before the model is built.
    m_aviso = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
}

void ProdutosModel::setRows(std::vector<Produto> produtos)
{
    // The swap must stay between the two reset calls: views drop their indexes, selection and
    // cached sizes, then read the new rows. Old references from produto() or produtos() are
    // invalid afterwards.
    beginResetModel();
    m_produtos = std::move(produtos);
    endResetModel();
}

int ProdutosModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a table, hence 0.
    return parent.isValid() ? 0 : int(m_produtos.size());
}

int ProdutosModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QVariant ProdutosModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Produto &p = m_produtos[size_t(index.row())];
    const bool baixo = p.estoque_atual <= LIMITE_ESTOQUE_BAIXO;
    // Answered before the column is looked at, so a cell in any column yields its row's product
    // id; the low-stock role below works the same way.
    if (role == Qt::UserRole)
        return p.id;
    if (role == EstoqueBaixoRole)
        return baixo;
    const int coluna = index.column();
    if (role == Qt::DisplayRole) {
        switch (coluna) {
        case Produto_: {
            const QString categoria = p.categoria.value_or(QString());
            // The line break puts the category under the name in one cell. A null category and an
            // empty one both read "Sem categoria".
            return p.nome + u'\n' + (categoria.isEmpty() ? QStringLiteral("Sem categoria") : categoria);
        }
        case Sku:
            return p.sku;
        case Preco:
            return formatMoeda(p.preco_venda) + QStringLiteral("\nCusto: ") + formatMoeda(p.custo);
        case Estoque:
            return QStringLiteral("%1 UN").arg(p.estoque_atual);
        case Status:
            return p.ativo ? QStringLiteral("Ativo") : QStringLiteral("Inativo");
        default:
            return {};
        }
    }
    // Raw values let a sort compare numbers: as text, "10 UN" would come before "9 UN".
    if (role == Qt::EditRole) {
        switch (coluna) {
        case Produto_:
            return p.nome;
        case Sku:
            return p.sku;
        case Preco:
            return p.preco_venda;
        case Estoque:
            return p.estoque_atual;
        case Status:
            return p.ativo;
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole && (coluna == Preco || coluna == Estoque))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The three low-stock cues share one condition and touch the stock cell alone; other roles
    // fall through to the empty answer.
    if (coluna == Estoque && baixo) {
        if (role == Qt::ForegroundRole)
            return QColor(0xd9, 0x77, 0x06);
        if (role == Qt::DecorationRole)
            return m_aviso;
        if (role == Qt::ToolTipRole)
            return QStringLiteral("Estoque baixo");
    }
    if (coluna == Status && role == Qt::ForegroundRole && !p.ativo)
        return QColor(0xdc, 0x26, 0x26);
    return {};
}

QVariant ProdutosModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and non-text roles keep Qt's defaults, which number the rows from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Produto_:
        return QStringLiteral("Produto");
    case Sku:
        return QStringLiteral("SKU / Código");
    case Preco:
        return QStringLiteral("Preço de Venda");
    case Estoque:
        return QStringLiteral("Estoque");
    case Status:
        return QStringLiteral("Status");
    case Acoes:
        return QStringLiteral("Ações");
    default:
        return {};
    }
}

} // namespace pdv::ui
