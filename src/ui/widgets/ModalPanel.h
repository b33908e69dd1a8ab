#pragma once

#include "ui/widgets/Overlay.h"

class QVBoxLayout;

namespace pdv::ui {

// A screen's own modal panel (a form, a preview) drawn over the window on a dimmed layer.
// Escape, "Fechar" or a click outside closes it; it deletes itself when closed.
class ModalPanel : public Overlay {
    Q_OBJECT
public:
    ModalPanel(const QString &title, QWidget *window);

    QVBoxLayout *body() const { return m_body; }
    // Shows the panel with the focus on `focus` (the panel itself when none is given).
    void open(QWidget *focus = nullptr);
    // The name assistive technology reads for the box (the title unless set).
    void setAccessibleLabel(const QString &label);

protected:
    void cancel() override { close(); }
    void closeEvent(QCloseEvent *event) override;

private:
    QVBoxLayout *m_body = nullptr;
};

} // namespace pdv::ui
