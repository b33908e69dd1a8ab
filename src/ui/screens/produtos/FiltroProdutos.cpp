/*
 * Narrows the loaded products by category and low stock; each setter stores its condition and has
 * the rows tested again.
 */
#include "ui/screens/produtos/FiltroProdutos.h"

#include "ui/screens/produtos/ProdutosModel.h"

namespace pdv::ui {

FiltroProdutos::FiltroProdutos(QObject *parent) : QSortFilterProxyModel(parent)
{
}

void FiltroProdutos::setCategoria(const QString &categoria)
{
    if (categoria == m_categoria)
        return;
    m_categoria = categoria;
    invalidateRowsFilter();
}

void FiltroProdutos::setSoEstoqueBaixo(bool ligado)
{
    if (ligado == m_soEstoqueBaixo)
        return;
    m_soEstoqueBaixo = ligado;
    invalidateRowsFilter();
}

bool FiltroProdutos::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // Needs a ProdutosModel as the source; the cast is not checked.
    const auto *model = static_cast<const ProdutosModel *>(sourceModel());
    const Produto &p = model->produto(sourceRow);
    // A product without a category counts as empty, so choosing any category hides it.
    if (!m_categoria.isEmpty() && p.categoria.value_or(QString()) != m_categoria)
        return false;
    return !m_soEstoqueBaixo || p.estoque_atual <= LIMITE_ESTOQUE_BAIXO;
}

} // namespace pdv::ui
