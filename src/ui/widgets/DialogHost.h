#pragma once

#include "ui/widgets/Overlay.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace pdv::ui {

// The application's one dialog, drawn over the whole window: a dimmed layer and a box
// with the title, the message (line breaks kept) and its buttons. Enter confirms and
// Escape cancels (the focus never leaves the box while it is open); a click on the dimmed
// layer cancels a question and leaves an alert open. Callers get their answer through a
// continuation.
class DialogHost : public Overlay {
    Q_OBJECT
public:
    explicit DialogHost(QWidget *window);
    ~DialogHost() override;

    void showAlert(const QString &message, const QString &title = QStringLiteral("Aviso"),
                   std::function<void()> then = {});
    void showConfirm(const QString &message, const QString &title = QStringLiteral("Confirmar"),
                     std::function<void(bool)> then = {});
    // A question whose two answers are named by what they do: `yes` answers true (Enter),
    // `no` false (Escape, a click outside).
    void showChoice(const QString &message, const QString &title, const QString &yes, const QString &no,
                    std::function<void(bool)> then);
    // An alert that steps aside for typing: the first printable key dismisses it and goes on
    // to wherever the cursor lands once it is closed, so the next scan at the counter or the
    // corrected amount is not swallowed by a message nobody has read yet. Enter and Escape
    // dismiss it as any alert.
    void showNotice(const QString &message, const QString &title = QStringLiteral("Aviso"),
                    std::function<void()> then = {});

    QString title() const;
    QString message() const;

    // Test seam: answer every following dialog at once with this value (alerts are just
    // dismissed); std::nullopt brings back manual answering.
    void setAutoAnswer(std::optional<bool> answer) { m_autoAnswer = answer; }

protected:
    void cancel() override { answer(false); }
    bool isAlert() const override { return true; }
    bool clickOutsideCancels() const override { return m_kind == Kind::Confirm; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    QWidget *focusHome() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Kind { Alert, Notice, Confirm };
    void open(Kind kind, const QString &title, const QString &message, std::function<void(bool)> resolve,
              const QString &yes = QStringLiteral("Confirmar"), const QString &no = QStringLiteral("Cancelar"));
    void answer(bool value);

    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_ok = nullptr;
    Kind m_kind = Kind::Alert;
    std::unique_ptr<std::function<void(bool)>> m_pending;
    std::optional<bool> m_autoAnswer;
};

} // namespace pdv::ui
