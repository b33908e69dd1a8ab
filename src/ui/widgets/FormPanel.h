#pragma once

#include "ui/widgets/ModalPanel.h"

#include <QtCore/QPointer>

#include <functional>

class QLabel;

namespace pdv::ui {

class BusyButton;

// A form over the window that answers one result: the record the person confirmed. Every
// form of the application (product, customer, promotion, user, shift opening and closing,
// top-up and withdrawal) has this shape:
//   - a static entry point takes the window, the record being edited (if any) and a `save`
//     continuation, builds the panel and opens it;
//   - "confirm" (its button, or Enter in a field) calls submit(): the form reads its fields
//     through the core's pure rules, which throw RuleError with the sentence to show;
//   - send() hands the record to `save` with the button busy; `save` stores it (through
//     runAsync) and answers with done(): no text closes the form, a sentence stays in its
//     error line with everything typed kept;
//   - Escape, "Cancelar", "Fechar" or a click outside close it and `save` is never called.
class FormPanel : public ModalPanel {
    Q_OBJECT
public:
    // What `save` answers: empty when stored, else the sentence the form shows.
    using Done = std::function<void(const QString &error)>;
    template <typename T> using Save = std::function<void(const T &record, Done done)>;

    FormPanel(const QString &title, const QString &confirmLabel, const QString &busyLabel, QWidget *window);

    // Adds the cancel and confirm buttons and the error line under the fields added so far.
    void addFooter();
    void showError(const QString &message);
    BusyButton *confirmButton() const { return m_confirm; }

protected:
    virtual void submit() = 0;

    template <typename T> void send(const Save<T> &save, const T &record)
    {
        showError({});
        setBusy(true);
        const QPointer<FormPanel> self(this);
        save(record, [self](const QString &error) {
            if (!self)
                return;
            self->setBusy(false);
            if (error.isEmpty())
                self->close();
            else
                self->showError(error);
        });
    }

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setBusy(bool busy);

    QLabel *m_error = nullptr;
    BusyButton *m_confirm = nullptr;
    bool m_busy = false;
};

} // namespace pdv::ui
