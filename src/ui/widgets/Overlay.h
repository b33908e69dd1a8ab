#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <vector>

namespace pdv::ui {

class Overlay;

// The layers open over one window, the topmost last. A child of that window, so it lives
// and dies with it; the frame follows it to disable its shortcuts while a layer is open.
class OverlayStack : public QObject {
    Q_OBJECT
public:
    static OverlayStack *of(QWidget *window);

    bool empty() const;
    Overlay *top() const;
    // The open layer just under `overlay`, if any.
    Overlay *below(const Overlay *overlay) const;
    // An alert stays above every panel: a panel opened while one is up goes under it.
    void push(Overlay *overlay);
    void remove(const QObject *overlay);
    // Closes every open layer, topmost first, whatever it is doing: a question is answered
    // as cancelled, a panel goes (even a form that is saving). For when the screens behind
    // give way at once.
    void dismissAll();

signals:
    void changed();

private:
    using QObject::QObject;
    std::vector<QPointer<Overlay>> m_open;
};

// A layer over a whole window that dims what is behind it and holds one box in the middle:
// the base of the application's dialog (DialogHost) and of the screens' own panels
// (ModalPanel). While open it is modal for the keyboard: the focus stays inside the topmost
// open layer, Escape reaches it (cancel()), no shortcut of the window behind fires on Enter or
// Escape, and when it closes the focus goes back to where the person was typing.
class Overlay : public QWidget {
    Q_OBJECT
public:
    explicit Overlay(QWidget *window);
    ~Overlay() override;

    bool isOpen() const { return m_open; }
    // An alert or a question: drawn above any panel open beneath it, however late that
    // panel opened.
    virtual bool isAlert() const { return false; }

signals:
    void opened();
    void closed();

protected:
    void setBox(QWidget *box);
    QWidget *box() const { return m_box; }

    // Shows the layer over everything and puts the focus on `focus`.
    void openLayer(QWidget *focus);
    // Hides it and gives the focus back; subclasses answer their callers after this.
    void closeLayer();

    // Escape, or a click outside the box (when clickOutsideCancels()).
    virtual void cancel() = 0;
    virtual bool clickOutsideCancels() const { return true; }
    // Where the focus returns when it strays outside the box.
    virtual QWidget *focusHome() const;
    // Places the box; by default at its preferred size, centred, within a 20 px margin.
    virtual void fit();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class OverlayStack;
    void keepFocusInside(QWidget *now);
    bool isTopmost() const;

    QWidget *m_box = nullptr;
    bool m_open = false;
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_focusInside;
};

} // namespace pdv::ui
