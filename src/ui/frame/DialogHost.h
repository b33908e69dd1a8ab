#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace pdv::ui {

// The application's one dialog, drawn over the whole window: a dimmed layer and a box
// with the title, the message (line breaks kept) and its buttons. Enter confirms and
// Escape cancels anywhere in the window; a click on the dimmed layer cancels a question
// and leaves an alert open. Callers get their answer through a continuation.
class DialogHost : public QWidget {
    Q_OBJECT
public:
    explicit DialogHost(QWidget *window);
    ~DialogHost() override;

    void showAlert(const QString &message, const QString &title = QStringLiteral("Aviso"),
                   std::function<void()> then = {});
    void showConfirm(const QString &message, const QString &title = QStringLiteral("Confirmar"),
                     std::function<void(bool)> then = {});

    bool isOpen() const { return m_pending != nullptr; }
    QString title() const;
    QString message() const;

    // Test seam: answer every following dialog at once with this value (alerts are just
    // dismissed); nothing restores manual answering.
    void setAutoAnswer(std::optional<bool> answer) { m_autoAnswer = answer; }

signals:
    void opened();
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Kind { Alert, Confirm };
    void open(Kind kind, const QString &title, const QString &message, std::function<void(bool)> resolve);
    void answer(bool value);
    void fitToWindow();

    QWidget *m_box = nullptr;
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
