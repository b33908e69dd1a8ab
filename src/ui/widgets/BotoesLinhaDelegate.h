#pragma once

#include <QtWidgets/QStyledItemDelegate>

#include <optional>

class QAbstractItemView;

namespace pdv::ui {

// Draws a row's action buttons ("Editar", "Excluir", …) inside one column of a table and
// reports which one was clicked, so a list of 100 000 rows holds no widget per row. The
// buttons are the same on every row (the labels given), or each row's own: the model gives
// them for that cell under RotulosRole (a QStringList; none draws the cell's own text, for
// instance "—") and the indexes drawn disabled under InativasRole (a QList<int>). A cell too
// narrow for its buttons draws one "Ações ▾" button whose menu holds them.
class BotoesLinhaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int RotulosRole = Qt::UserRole + 40;
    static constexpr int InativasRole = Qt::UserRole + 41;

    // Each row's buttons come from the model.
    explicit BotoesLinhaDelegate(QObject *parent = nullptr);
    // The same buttons on every row.
    BotoesLinhaDelegate(const QStringList &rotulos, QObject *parent);

    QStringList rotulos(const QModelIndex &index) const;
    QList<int> inativas(const QModelIndex &index) const;
    // Where button `botao` of a cell is drawn (the view's font), e.g. for a test to click it.
    QRect retanguloDoBotao(const QModelIndex &index, const QRect &celula, const QFontMetrics &fm, int botao) const;

    // Makes the row actions reachable without a mouse: on `tabela`, Shift+F10 or the menu
    // key opens the current row's actions (cell `coluna`) as a menu of named items, which
    // assistive technology and tests find by name.
    void servirTeclado(QAbstractItemView *tabela, int coluna);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    // Button `botao` (0 for the first) of the row of `index` was chosen.
    void clicado(const QModelIndex &index, int botao);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QRect> retangulos(const QModelIndex &index, const QRect &celula, const QFontMetrics &fm) const;
    // Too narrow for every button: one "Ações ▾" with a menu instead.
    bool dobrado(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QRect retanguloDobrado(const QStyleOptionViewItem &option) const;
    void abrirMenu(QWidget *vista, const QRect &onde, const QModelIndex &index);

    std::optional<QStringList> m_fixos;
    QAbstractItemView *m_tabela = nullptr;
    int m_coluna = -1;
};

} // namespace pdv::ui
