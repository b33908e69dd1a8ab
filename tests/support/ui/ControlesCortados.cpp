/*
 * Looks for controls that the window, as laid out now, cuts off. controlesCortados walks the
 * descendant widgets: a table with rows is judged by its sideways scroll bar alone, while controls
 * and labels with a money figure go to foraDoLugar, which climbs from holder to holder up to the
 * window and compares rectangles in window coordinates. A label that passes is then measured
 * against the width its text asks for. The layout must be settled first, since sizes and scroll
 * ranges are read as they stand.
 */
#include "ControlesCortados.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace pdv::test {

namespace {

bool ehControle(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

bool ehValor(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && label->text().contains(QStringLiteral("R$"));
}

QString nome(const QWidget *w)
{
    QString texto;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        texto = b->text();
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        texto = l->text();
    else if (const auto *e = qobject_cast<const QLineEdit *>(w))
        texto = e->placeholderText();
    const QString id = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return texto.isEmpty() ? id : QStringLiteral("%1 \"%2\"").arg(id, texto.left(40));
}

// The area that holds `w` scrolls that way (so what lies beyond its edge can be reached).
struct Rolagem {
    bool horizontal = false;
    bool vertical = false;
};

Rolagem rolagemDe(const QWidget *area)
{
    const auto *scroll = qobject_cast<const QAbstractScrollArea *>(area ? area->parentWidget() : nullptr);
    // Only a scroll area's viewport moves its content; a plain holder, or another child of the
    // scroll area, counts as not scrolling.
    if (!scroll || scroll->viewport() != area)
        return {};
    return {scroll->horizontalScrollBar()->maximum() > 0, scroll->verticalScrollBar()->maximum() > 0};
}

// Where `w` lies outside a holder it cannot be scrolled into, or nothing.
QString foraDoLugar(const QWidget *w, const QWidget *window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *a = w->parentWidget(); a; a = a->parentWidget()) {
        const QRect area(a->mapTo(window, QPoint(0, 0)), a->size());
        const Rolagem rola = rolagemDe(a);
        // One pixel of overhang is let pass: in a holder spanning 0 to 99, a right edge at 100 is
        // accepted and one at 101 is a fault.
        const bool cortaX = !rola.horizontal && (r.left() < area.left() - 1 || r.right() > area.right() + 1);
        const bool cortaY = !rola.vertical && (r.top() < area.top() - 1 || r.bottom() > area.bottom() + 1);
        if (cortaX || cortaY)
            return QStringLiteral("%1 fora de %2").arg(nome(w), nome(a));
        // Scrolled into view, it is shown within this viewport along that direction.
        if (rola.horizontal) {
            // The outer holders then judge only the part within the viewport: a control from 150
            // to 349 in a viewport from 0 to 199 goes on as 150 to 199.
            r.setLeft(std::max(r.left(), area.left()));
            r.setRight(std::min(r.right(), area.right()));
        }
        if (rola.vertical) {
            r.setTop(std::max(r.top(), area.top()));
            r.setBottom(std::min(r.bottom(), area.bottom()));
        }
        if (a == window)
            break;
    }
    return {};
}

} // namespace

QStringList controlesCortados(QWidget *window)
{
    QStringList faltas;
    const QList<QWidget *> todos = window->findChildren<QWidget *>();
    for (QWidget *w : todos) {
        // isVisibleTo asks about the path up to the window, so the window itself need not be on
        // screen.
        if (!w->isVisibleTo(window) || w->size().isEmpty())
            continue;
        // Inside the item views only the views themselves count (their cells scroll).
        bool dentroDeLista = false;
        for (QWidget *a = w->parentWidget(); a && a != window; a = a->parentWidget())
            dentroDeLista = dentroDeLista || qobject_cast<QAbstractItemView *>(a);
        if (dentroDeLista)
            continue;
        // A table without rows is neither this case nor a control, so it is passed over further
        // down.
        if (auto *tabela = qobject_cast<QTableView *>(w); tabela && tabela->model() && tabela->model()->rowCount() > 0) {
            if (tabela->horizontalScrollBar()->maximum() > 0)
                faltas << QStringLiteral("%1 rola para o lado").arg(nome(w));
            continue;
        }
        if (!ehControle(w) && !ehValor(w))
            continue;
        // One fault per widget: the text's width is checked only when the place is right. A label
        // 79 px wide that asks for 80 passes, one of 78 does not.
        if (const QString fora = foraDoLugar(w, window); !fora.isEmpty())
            faltas << fora;
        else if (const auto *label = qobject_cast<QLabel *>(w);
                 label && !label->wordWrap() && label->width() + 1 < label->sizeHint().width())
            faltas << QStringLiteral("%1 cortado (%2 de %3 px)")
                          .arg(nome(w))
                          .arg(label->width())
                          .arg(label->sizeHint().width());
    }
    return faltas;
}

} // namespace pdv::test
