#include "ui/widgets/BotoesLinhaDelegate.h"

#include "ui/widgets/AcoesDobraveis.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace pdv::ui {

namespace {

constexpr int kMargem = 4;
constexpr int kFolga = 12;

} // namespace

BotoesLinhaDelegate::BotoesLinhaDelegate(const QStringList &rotulos, QObject *parent)
    : QStyledItemDelegate(parent), m_rotulos(rotulos)
{
}

QList<QRect> BotoesLinhaDelegate::retangulos(const QRect &celula, const QFontMetrics &fm) const
{
    QList<QRect> lista;
    int x = celula.left() + kMargem;
    const int altura = std::min(celula.height() - 2 * kMargem, fm.height() + 10);
    const int y = celula.top() + (celula.height() - altura) / 2;
    for (const QString &rotulo : m_rotulos) {
        const int largura = fm.horizontalAdvance(rotulo) + 2 * kFolga;
        lista.append(QRect(x, y, largura, altura));
        x += largura + kMargem;
    }
    return lista;
}

void BotoesLinhaDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem fundo = option;
    initStyleOption(&fundo, index);
    fundo.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &fundo, painter, widget);

    const QList<QRect> rects = dobrado(option) ? QList<QRect>{retanguloDobrado(option)}
                                               : retangulos(option.rect, option.fontMetrics);
    for (int i = 0; i < rects.size(); ++i) {
        QStyleOptionButton botao;
        botao.rect = rects.at(i);
        botao.text = dobrado(option) ? rotuloAcoesDobradas() : m_rotulos.at(i);
        botao.state = QStyle::State_Enabled | QStyle::State_Raised;
        botao.palette = option.palette;
        botao.fontMetrics = option.fontMetrics;
        style->drawControl(QStyle::CE_PushButton, &botao, painter, widget);
    }
}

QSize BotoesLinhaDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QList<QRect> rects = retangulos(QRect(0, 0, 10000, option.fontMetrics.height() + 18), option.fontMetrics);
    return {rects.isEmpty() ? 0 : rects.last().right() + kMargem, option.fontMetrics.height() + 18};
}

bool BotoesLinhaDelegate::dobrado(const QStyleOptionViewItem &option) const
{
    // The hint keeps a margin after the last button: a cell a few pixels short still fits.
    return option.rect.width() + kMargem < sizeHint(option, {}).width();
}

QRect BotoesLinhaDelegate::retanguloDobrado(const QStyleOptionViewItem &option) const
{
    const QRect &celula = option.rect;
    const int altura = std::min(celula.height() - 2 * kMargem, option.fontMetrics.height() + 10);
    return {celula.left() + kMargem, celula.top() + (celula.height() - altura) / 2,
            std::min(larguraAcoesDobradas(option.fontMetrics), celula.width() - 2 * kMargem), altura};
}

QRect BotoesLinhaDelegate::retanguloDoBotao(const QRect &celula, const QFontMetrics &fm, int botao) const
{
    return retangulos(celula, fm).value(botao);
}

bool BotoesLinhaDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (dobrado(option)) {
        const QRect botao = retanguloDobrado(option);
        if (!botao.contains(mouse->position().toPoint()) || !option.widget)
            return false;
        const QPersistentModelIndex linha(index);
        const QPointer<BotoesLinhaDelegate> self(this);
        mostrarMenuAcoes(const_cast<QWidget *>(option.widget), botao, m_rotulos, {}, [self, linha](int escolhido) {
            if (self && linha.isValid())
                emit self->clicado(linha, escolhido);
        });
        return true;
    }
    const QList<QRect> rects = retangulos(option.rect, option.fontMetrics);
    for (int i = 0; i < rects.size(); ++i) {
        if (rects.at(i).contains(mouse->position().toPoint())) {
            emit clicado(index, i);
            return true;
        }
    }
    return false;
}

} // namespace pdv::ui
