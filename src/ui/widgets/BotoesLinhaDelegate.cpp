/*
 * Paints push buttons into a table cell and turns mouse and keyboard input on them into the
 * `clicado` signal. The labels come from a fixed list or from the model, and the button rectangles
 * are computed afresh from them and the font metrics for painting, size hints and hit tests, so
 * what is drawn and what is clicked must keep using the same helpers. When the cell is too narrow,
 * one folded button opens a menu, which the keyboard route opens as well. Nothing is cached per
 * row.
 */
#include "ui/widgets/BotoesLinhaDelegate.h"

#include "ui/widgets/AcoesDobraveis.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace pdv::ui {

namespace {

// Space in pixels around the buttons and between them.
constexpr int kMargem = 4;
// Space in pixels on each side of a label inside its button.
constexpr int kFolga = 12;

} // namespace

BotoesLinhaDelegate::BotoesLinhaDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

BotoesLinhaDelegate::BotoesLinhaDelegate(const QStringList &rotulos, QObject *parent)
    : QStyledItemDelegate(parent), m_fixos(rotulos)
{
}

QStringList BotoesLinhaDelegate::rotulos(const QModelIndex &index) const
{
    // A fixed list wins even when it is empty; the model is asked just when none was given.
    return m_fixos ? *m_fixos : index.data(RotulosRole).toStringList();
}

QList<int> BotoesLinhaDelegate::inativas(const QModelIndex &index) const
{
    // Fixed buttons are always enabled. A cell without this data gives an empty list, so its
    // buttons are enabled too.
    return m_fixos ? QList<int>{} : index.data(InativasRole).value<QList<int>>();
}

// Lays the buttons out from left to right, centred vertically. With the cell at 0,0, 34 high, a
// font height of 16 and labels 40 and 50 wide, the buttons are 26 high at y 4: the first at x 4,
// 64 wide, the second at x 72, 74 wide. The cell's width is not read, so a row of buttons can run
// past it; callers ask `dobrado` first.
QList<QRect> BotoesLinhaDelegate::retangulos(const QModelIndex &index, const QRect &celula,
                                             const QFontMetrics &fm) const
{
    QList<QRect> lista;
    int x = celula.left() + kMargem;
    const int altura = std::min(celula.height() - 2 * kMargem, fm.height() + 10);
    const int y = celula.top() + (celula.height() - altura) / 2;
    for (const QString &rotulo : rotulos(index)) {
        const int largura = fm.horizontalAdvance(rotulo) + 2 * kFolga;
        lista.append(QRect(x, y, largura, altura));
        x += largura + kMargem;
    }
    return lista;
}

QRect BotoesLinhaDelegate::retanguloDoBotao(const QModelIndex &index, const QRect &celula, const QFontMetrics &fm,
                                            int botao) const
{
    // The position is that of the unfolded layout. An index out of range gives a null rectangle
    // instead of failing.
    return retangulos(index, celula, fm).value(botao);
}

void BotoesLinhaDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStringList nomes = rotulos(index);
    if (nomes.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The style draws the cell first, with its selection and background but without its text,
    // which would otherwise show behind the buttons.
    QStyleOptionViewItem fundo = option;
    initStyleOption(&fundo, index);
    fundo.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &fundo, painter, widget);

    const bool umSo = dobrado(option, index);
    const QList<QRect> rects = umSo ? QList<QRect>{retanguloDobrado(option)}
                                    : retangulos(index, option.rect, option.fontMetrics);
    const QList<int> desligados = inativas(index);
    for (int i = 0; i < rects.size(); ++i) {
        QStyleOptionButton botao;
        botao.rect = rects.at(i);
        botao.text = umSo ? rotuloAcoesDobradas() : nomes.at(i);
        botao.state = QStyle::State_Raised;
        // The folded button stays enabled even if some actions are not; the menu receives the list
        // of disabled ones.
        if (umSo || !desligados.contains(i))
            botao.state |= QStyle::State_Enabled;
        botao.palette = option.palette;
        botao.fontMetrics = option.fontMetrics;
        style->drawControl(QStyle::CE_PushButton, &botao, painter, widget);
    }
}

QSize BotoesLinhaDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A cell without buttons shows its own text, so the base class measures it.
    if (!m_fixos && rotulos(index).isEmpty())
        return QStyledItemDelegate::sizeHint(option, index);
    // The width of 10000 limits nothing, since `retangulos` ignores it; the height is the one
    // returned below.
    const QList<QRect> rects =
        retangulos(index, QRect(0, 0, 10000, option.fontMetrics.height() + 18), option.fontMetrics);
    // QRect::right() is the last pixel inside. In the example at `retangulos` it is 145, so the
    // hint is 149 wide, and `dobrado` folds a cell of 144 but not one of 145.
    return {rects.isEmpty() ? 0 : rects.last().right() + kMargem, option.fontMetrics.height() + 18};
}

bool BotoesLinhaDelegate::dobrado(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The hint keeps a margin after the last button: a cell a few pixels short still fits.
    return option.rect.width() + kMargem < sizeHint(option, index).width();
}

QRect BotoesLinhaDelegate::retanguloDobrado(const QStyleOptionViewItem &option) const
{
    const QRect &celula = option.rect;
    const int altura = std::min(celula.height() - 2 * kMargem, option.fontMetrics.height() + 10);
    // The folded button shrinks with the cell: in one 60 wide it takes at most 52.
    return {celula.left() + kMargem, celula.top() + (celula.height() - altura) / 2,
            std::min(larguraAcoesDobradas(option.fontMetrics), celula.width() - 2 * kMargem), altura};
}

// The choice arrives through a callback, so the row is held by a persistent index, which follows
// it when the model moves rows, and the delegate by a QPointer. If either is gone by then, nothing
// is emitted.
void BotoesLinhaDelegate::abrirMenu(QWidget *vista, const QRect &onde, const QModelIndex &index)
{
    const QPersistentModelIndex linha(index);
    const QPointer<BotoesLinhaDelegate> self(this);
    mostrarMenuAcoes(vista, onde, rotulos(index), inativas(index), [self, linha](int escolhido) {
        if (self && linha.isValid())
            emit self->clicado(linha, escolhido);
    });
}

bool BotoesLinhaDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    // A click counts on release; the press and other events, and cells without buttons, go to the
    // base class.
    if (event->type() != QEvent::MouseButtonRelease || rotulos(index).isEmpty())
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint ponto = mouse->position().toPoint();
    if (dobrado(option, index)) {
        const QRect botao = retanguloDobrado(option);
        if (!botao.contains(ponto) || !option.widget)
            return false;
        abrirMenu(const_cast<QWidget *>(option.widget), botao, index);
        return true;
    }
    const QList<QRect> rects = retangulos(index, option.rect, option.fontMetrics);
    const QList<int> desligados = inativas(index);
    for (int i = 0; i < rects.size(); ++i) {
        if (rects.at(i).contains(ponto)) {
            // A click on a disabled button is consumed without a signal, so it is not handled as a
            // click on the cell.
            if (!desligados.contains(i))
                emit clicado(index, i);
            return true;
        }
    }
    return false;
}

// Remembers one table and column; `eventFilter` acts for that table alone, so a later call with
// another table replaces the first.
void BotoesLinhaDelegate::servirTeclado(QAbstractItemView *tabela, int coluna)
{
    m_tabela = tabela;
    m_coluna = coluna;
    tabela->installEventFilter(this);
    tabela->setAccessibleDescription(QStringLiteral("Shift+F10 abre as ações da linha."));
}

bool BotoesLinhaDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabela && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // F10 needs Shift and no other modifier, while the menu key works with any.
        const bool menu = tecla->key() == Qt::Key_Menu ||
                          (tecla->key() == Qt::Key_F10 && tecla->modifiers() == Qt::ShiftModifier);
        const QModelIndex atual = m_tabela->currentIndex();
        if (menu && atual.isValid()) {
            // The current cell may be in any column; the actions are read from column `m_coluna`
            // of the same row. If that cell has no labels, the key goes on to the base class.
            const QModelIndex celula = atual.siblingAtColumn(m_coluna);
            if (!rotulos(celula).isEmpty()) {
                abrirMenu(m_tabela->viewport(), m_tabela->visualRect(celula), celula);
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace pdv::ui
