/*
 * Paints a row's actions as buttons and turns clicks on them into the acionado signal, without
 * creating a widget per cell. The labels and the inactive indexes come from the model through
 * AcoesRole and AcoesInativasRole. Painting and clicking share retangulo, dobrado and
 * retanguloDobrado, so a button reacts exactly where it is drawn. A cell too narrow for its
 * buttons shows one folded button that opens a menu with the same indexes.
 */
#include "ui/widgets/AcoesLinhaDelegate.h"

#include "ui/widgets/AcoesDobraveis.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace pdv::ui {

namespace {
// Both are used for the size hint as well as for placing the buttons; dobrado depends on the two
// agreeing.
constexpr int Margem = 3;
constexpr int Espaco = 6;
} // namespace

int AcoesLinhaDelegate::largura(const QString &rotulo, const QFontMetrics &fm) const
{
    return fm.horizontalAdvance(rotulo) + 20;
}

QRect AcoesLinhaDelegate::retangulo(const QModelIndex &index, const QRect &celula, int botao) const
{
    const QStringList rotulos = index.data(AcoesRole).toStringList();
    // An index out of range gives an empty rectangle, which contains no point and so cannot be
    // clicked.
    if (botao < 0 || botao >= rotulos.size())
        return {};
    // The application's font, not the option's, is measured here and in sizeHint, so positions and
    // hint use the same widths.
    const QFontMetrics fm(QApplication::font());
    int x = celula.left() + Margem;
    // Each button starts after the widths and gaps of those before it. In a cell starting at 100
    // with buttons 70 and 60 wide, the first begins at 103 and the second at 103 + 70 + 6 = 179.
    for (int i = 0; i < botao; ++i)
        x += largura(rotulos.at(i), fm) + Espaco;
    return QRect(x, celula.top() + Margem, largura(rotulos.at(botao), fm), celula.height() - 2 * Margem);
}

void AcoesLinhaDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStringList rotulos = index.data(AcoesRole).toStringList();
    if (rotulos.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QList<int> inativas = index.data(AcoesInativasRole).value<QList<int>>();
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    if (dobrado(option, index)) {
        QStyleOptionButton botao;
        botao.rect = retanguloDobrado(option);
        botao.text = rotuloAcoesDobradas();
        // The folded button is enabled even when some actions are not; the menu disables those one
        // by one.
        botao.state = QStyle::State_Raised | QStyle::State_Enabled;
        botao.palette = option.palette;
        style->drawControl(QStyle::CE_PushButton, &botao, painter, option.widget);
        return;
    }
    for (int i = 0; i < rotulos.size(); ++i) {
        QStyleOptionButton botao;
        botao.rect = retangulo(index, option.rect, i);
        botao.text = rotulos.at(i);
        botao.state = QStyle::State_Raised;
        if (!inativas.contains(i))
            botao.state |= QStyle::State_Enabled;
        botao.palette = option.palette;
        style->drawControl(QStyle::CE_PushButton, &botao, painter, option.widget);
    }
}

QSize AcoesLinhaDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStringList rotulos = index.data(AcoesRole).toStringList();
    if (rotulos.isEmpty())
        return QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics fm(QApplication::font());
    // Buttons 70 and 60 wide give 6 + 76 + 66 = 148, which counts one gap after the last button.
    int w = 2 * Margem;
    for (const QString &r : rotulos)
        w += largura(r, fm) + Espaco;
    return {w, fm.height() + 14};
}

bool AcoesLinhaDelegate::dobrado(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The hint keeps a space after the last button: a cell a few pixels short still fits.
    return option.rect.width() + Espaco < sizeHint(option, index).width();
}

QRect AcoesLinhaDelegate::retanguloDobrado(const QStyleOptionViewItem &option) const
{
    const QRect &celula = option.rect;
    // The width is capped by the cell, so in a very narrow column the button does not spill into
    // its neighbour.
    return {celula.left() + Margem, celula.top() + Margem,
            std::min(larguraAcoesDobradas(QFontMetrics(QApplication::font())), celula.width() - 2 * Margem),
            celula.height() - 2 * Margem};
}

bool AcoesLinhaDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QStringList rotulos = index.data(AcoesRole).toStringList();
        const QList<int> inativas = index.data(AcoesInativasRole).value<QList<int>>();
        if (!rotulos.isEmpty() && dobrado(option, index)) {
            const QRect botao = retanguloDobrado(option);
            // A release beside the folded button, or without a widget to hang the menu on, is
            // consumed and does nothing.
            if (!botao.contains(mouse->position().toPoint()) || !option.widget)
                return true;
            // The choice comes later, when rows may have moved or gone. The persistent index
            // follows its row, and the choice is dropped if the row or the delegate no longer
            // exists.
            const QPersistentModelIndex linha(index);
            const QPointer<AcoesLinhaDelegate> self(this);
            mostrarMenuAcoes(const_cast<QWidget *>(option.widget), botao, rotulos, inativas, [self, linha](int i) {
                if (self && linha.isValid())
                    emit self->acionado(linha, i);
            });
            return true;
        }
        for (int i = 0; i < rotulos.size(); ++i) {
            if (retangulo(index, option.rect, i).contains(mouse->position().toPoint())) {
                // A click on an inactive button is consumed without a signal, so it does not reach
                // the default handling either.
                if (!inativas.contains(i))
                    emit acionado(index, i);
                return true;
            }
        }
    }
    // Other events, and releases that hit none of the unfolded buttons, get the standard
    // treatment.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace pdv::ui
