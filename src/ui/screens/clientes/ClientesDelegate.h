#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace pdv::ui {

// Draws the customers table's text: the name and the contact with their muted second
// line, and the "Prêmio disponível" badge. The row's buttons are the actions column's own
// delegate (BotoesLinhaDelegate).
class ClientesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace pdv::ui
