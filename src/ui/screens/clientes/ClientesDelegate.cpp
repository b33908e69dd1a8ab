/*
 * Draws customer cells in two passes: the style paints the background and selection without text,
 * then the text goes on top as a badge, one line or two lines. The column and two model roles, the
 * second line and the reward flag, choose the layout. A cell that is neither two-line nor a reward
 * goes to the stock delegate unchanged.
 */
#include "ui/screens/clientes/ClientesDelegate.h"

#include "ui/screens/clientes/ClientesModel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace pdv::ui {

void ClientesDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    const QString segunda = index.data(ClientesModel::SegundaLinhaRole).toString();
    const bool premio = index.data(ClientesModel::PremioRole).toBool();
    const bool duasLinhas = index.column() == ClientesModel::Nome || index.column() == ClientesModel::Contato;
    if (!duasLinhas && !premio) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString primeira = opt.text;
    // initStyleOption has filled in the text. Clearing it lets the style draw the rest of the
    // item, selection included, without painting the text a second time underneath.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect area = option.rect.adjusted(6, 0, -6, 0);
    const QFontMetrics &fm = option.fontMetrics;
    const bool selecionada = option.state & QStyle::State_Selected;
    const QColor texto = option.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    if (premio) {
        const int largura = fm.horizontalAdvance(primeira) + 16;
        // Centred vertically: in a 48 px row with a 16 px font the badge is 20 px high and starts
        // at (48 - 16 - 4) / 2 = 14, leaving 14 px below.
        const QRect badge(area.left(), area.top() + (area.height() - fm.height() - 4) / 2, largura, fm.height() + 4);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x16, 0xa3, 0x4a));
        painter->drawRoundedRect(badge, 8, 8);
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, primeira);
    } else if (segunda.isEmpty()) {
        // A contact without e-mail: one line, in the same place as the first of two.
        painter->setPen(texto);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                          fm.elidedText(primeira, Qt::ElideRight, area.width()));
    } else {
        // With the same 48 px row and 16 px font, the upper line starts at 24 - 16 - 1 = 7 and the
        // lower at 25, so a 2 px gap straddles the middle.
        const int meio = area.top() + area.height() / 2;
        const QRect cima(area.left(), meio - fm.height() - 1, area.width(), fm.height());
        const QRect baixo(area.left(), meio + 1, area.width(), fm.height());
        painter->setPen(texto);
        painter->drawText(cima, Qt::AlignLeft | Qt::AlignVCenter,
                          fm.elidedText(primeira, Qt::ElideRight, area.width()));
        // Derived from the colour chosen above, so the muted line also follows the selection.
        QColor apagada = texto;
        apagada.setAlphaF(0.6f);
        painter->setPen(apagada);
        // A note of several lines shows its first one.
        const QString linha = segunda.section(u'\n', 0, 0);
        painter->drawText(baixo, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(linha, Qt::ElideRight, area.width()));
    }
    painter->restore();
}

} // namespace pdv::ui
