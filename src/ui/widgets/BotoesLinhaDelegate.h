#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace pdv::ui {

// Draws a row's action buttons ("Editar", "Excluir", …) inside one column of a table and
// reports which one was clicked, so a list of 100 000 rows holds no widget per row. A cell
// too narrow for them all draws one "Ações ▾" button whose menu holds them.
class BotoesLinhaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    BotoesLinhaDelegate(const QStringList &rotulos, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where button `botao` is drawn in a cell (the view's font), e.g. for a test to click it.
    QRect retanguloDoBotao(const QRect &celula, const QFontMetrics &fm, int botao) const;

signals:
    void clicado(const QModelIndex &index, int botao);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // Too narrow for every button: one "Ações ▾" with a menu instead.
    bool dobrado(const QStyleOptionViewItem &option) const;
    QRect retanguloDobrado(const QStyleOptionViewItem &option) const;
    QList<QRect> retangulos(const QRect &celula, const QFontMetrics &fm) const;

    QStringList m_rotulos;
};

} // namespace pdv::ui
