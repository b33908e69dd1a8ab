#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace pdv::ui {

// Draws a row's action buttons in one cell of a table and reports clicks on them, so a
// list of any length holds no widget per row. The model gives, for that cell, the labels
// under AcoesRole (a QStringList; none draws the cell's own text, for instance "—") and
// the indexes of the buttons drawn disabled under AcoesInativasRole (a QList<int>). A cell
// too narrow for its buttons draws one "Ações ▾" button whose menu holds them.
class AcoesLinhaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int AcoesRole = Qt::UserRole + 40;
    static constexpr int AcoesInativasRole = Qt::UserRole + 41;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where button `botao` of a cell lies, within the cell's rectangle.
    QRect retangulo(const QModelIndex &index, const QRect &celula, int botao) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    // Button `botao` (0 for the first) of the row of `index` was clicked.
    void acionado(const QModelIndex &index, int botao);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // Too narrow for every button: one "Ações ▾" with a menu instead.
    bool dobrado(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QRect retanguloDobrado(const QStyleOptionViewItem &option) const;
    int largura(const QString &rotulo, const QFontMetrics &fm) const;
};

} // namespace pdv::ui
