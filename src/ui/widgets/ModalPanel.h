#pragma once

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace pdv::ui {

// A screen's own modal panel (a form, a preview) drawn over the window on a dimmed layer.
// Escape or a click outside closes it unless the owner says otherwise; it deletes itself
// when closed.
class ModalPanel : public QWidget {
    Q_OBJECT
public:
    ModalPanel(const QString &title, QWidget *window);

    QVBoxLayout *body() const { return m_body; }
    void open();
    void setClosableFromOutside(bool closable) { m_closableFromOutside = closable; }
    // The name assistive technology reads for the box (the title unless set).
    void setAccessibleLabel(const QString &label);

signals:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fit();

    QWidget *m_box = nullptr;
    QVBoxLayout *m_body = nullptr;
    bool m_closableFromOutside = true;
};

} // namespace pdv::ui
