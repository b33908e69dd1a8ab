#include "ui/widgets/TabelaComAviso.h"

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

    m_aviso = new QLabel(viewport());
    m_aviso->setAlignment(Qt::AlignCenter);
    m_aviso->setProperty("role", QStringLiteral("muted"));
    m_aviso->hide();
}

void TabelaComAviso::setAviso(const QString &texto)
{
    m_aviso->setText(texto);
    m_aviso->setGeometry(0, 0, viewport()->width(), qMin(viewport()->height(), fontMetrics().height() * 4));
    m_aviso->setVisible(!texto.isEmpty());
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
