#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace pdv::ui {

// Draws the customers table: the name and the contact with their muted second line, the
// "Prêmio disponível" badge, and the row's two buttons ("Editar cliente", "Excluir
// cliente") in the actions column. The buttons are drawn, not widgets, so a long list
// costs nothing per row; a click on one asks the screen through a signal.
class ClientesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Botao { Editar, Excluir };

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a row's button is drawn inside its actions cell.
    static QRect retanguloBotao(const QRect &celula, Botao botao, const QFontMetrics &fm);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void editarPedido(int linha);
    void excluirPedido(int linha);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};

} // namespace pdv::ui
