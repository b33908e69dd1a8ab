/*
 * A read-only table with a label laid over its body for notices. setAviso() shows or hides that
 * label without touching the model, and a resize fits it again. Row lookups go down through the
 * proxies, so callers get source rows whatever sorting or filtering lies between.
 */
#include "ui/widgets/TabelaComAviso.h"

#include <QtCore/QAbstractProxyModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>

namespace pdv::ui {

TabelaComAviso::TabelaComAviso(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // Fixed heights: the view never measures every row of a long list.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 16);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // As the viewport's child it covers the rows and not the header, and is deleted with the
    // viewport.
    m_aviso = new QLabel(viewport());
    m_aviso->setAlignment(Qt::AlignCenter);
    m_aviso->setProperty("role", QStringLiteral("muted"));
    m_aviso->hide();
}

void TabelaComAviso::setAviso(const QString &texto, const QString &dica)
{
    m_aviso->setText(dica.isEmpty() ? texto : texto + u'\n' + dica);
    m_aviso->setGeometry(0, 0, viewport()->width(), qMin(viewport()->height(), fontMetrics().height() * 4));
    m_aviso->setVisible(!texto.isEmpty());
}

QString TabelaComAviso::textoDoAviso() const
{
    // isVisible() is also false while the window is hidden, so a notice set before showing reads
    // as empty.
    return m_aviso->isVisible() ? m_aviso->text() : QString();
}

int TabelaComAviso::linhaDeOrigem(const QModelIndex &index) const
{
    QModelIndex origem = index;
    // One proxy is peeled off per turn; an invalid index has no model, which ends the loop and
    // gives -1.
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(origem.model()))
        origem = proxy->mapToSource(origem);
    return origem.isValid() ? origem.row() : -1;
}

int TabelaComAviso::linhaAtual() const
{
    // The row under the keyboard's cursor, selected or not: the row the person sees marked.
    return linhaDeOrigem(currentIndex());
}

void TabelaComAviso::setLinhasDuplas()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 2 + 16);
}

void TabelaComAviso::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    m_aviso->setGeometry(0, 0, viewport()->width(), qMin(viewport()->height(), fontMetrics().height() * 4));
}

} // namespace pdv::ui
