/*
 * Drives the dialog layer with simulated keys and clicks and checks which answer reaches the
 * callback, whether the layer stays open, and who holds the focus. Each case builds a fresh
 * Window, opens a question or a notice on its host, then hands an Action to perform. The callbacks
 * write into locals of the test, which are read straight after perform returns, so the answer has
 * to arrive while the key or click is being handled.
 */
#include "ui/widgets/DialogHost.h"

#include <gtest/gtest.h>

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace pdv::ui;

namespace {

// A window with a text field that has the focus, as a screen would.
struct Window {
    // The window must be exposed and activated before the field asks for the focus, or the later
    // checks on focus would mean nothing. The check is an EXPECT because ASSERT returns from the
    // function, which a constructor does not allow.
    Window()
    {
        widget.resize(800, 600);
        auto *layout = new QVBoxLayout(&widget);
        field = new QLineEdit(&widget);
        layout->addWidget(field);
        host = new DialogHost(&widget);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        widget.activateWindow();
        field->setFocus();
    }

    QWidget widget;
    QLineEdit *field = nullptr;
    DialogHost *host = nullptr;
};

enum class Action { Enter, Escape, ClickOutside, ConfirmButton, CancelButton, OkButton };

// The button actions look the button up by object name and findChild gives null when there is
// none, so the action has to suit the open dialog: dialogConfirm and dialogCancel for a question,
// dialogOk for a notice.
void perform(Window &w, Action action)
{
    switch (action) {
    // Keys go where the keyboard sends them: to the widget with the focus.
    case Action::Enter:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case Action::Escape:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    case Action::ClickOutside:
        // The point is in the host's own coordinates, near its top left corner, away from the box.
        QTest::mouseClick(w.host, Qt::LeftButton, {}, QPoint(5, 5));
        break;
    case Action::ConfirmButton:
        QTest::mouseClick(w.host->findChild<QPushButton *>(QStringLiteral("dialogConfirm")), Qt::LeftButton);
        break;
    case Action::CancelButton:
        QTest::mouseClick(w.host->findChild<QPushButton *>(QStringLiteral("dialogCancel")), Qt::LeftButton);
        break;
    case Action::OkButton:
        QTest::mouseClick(w.host->findChild<QPushButton *>(QStringLiteral("dialogOk")), Qt::LeftButton);
        break;
    }
}

} // namespace

TEST(DialogHost, QuestionAnswers)
{
    // The expected value is an optional so that "no" and "no answer" differ: if Escape closed the
    // dialog without calling back, answer would stay empty and would not equal false.
    const std::pair<Action, std::optional<bool>> cases[] = {
        {Action::Enter, true},          {Action::Escape, false},       {Action::ClickOutside, false},
        {Action::ConfirmButton, true},  {Action::CancelButton, false},
    };
    for (const auto &[action, expected] : cases) {
        SCOPED_TRACE(int(action));
        Window w;
        std::optional<bool> answer;
        w.host->showConfirm(QStringLiteral("Excluir?\nNão há volta."), QStringLiteral("Excluir"),
                            [&answer](bool value) { answer = value; });
        ASSERT_TRUE(w.host->isOpen());
        EXPECT_EQ(w.host->message(), QStringLiteral("Excluir?\nNão há volta."));
        // Assistive technology must see the box as an alert, with the title as its name and the
        // message as its description.
        QAccessibleInterface *box =
            QAccessible::queryAccessibleInterface(w.host->findChild<QWidget *>(QStringLiteral("dialogBox")));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::AlertMessage);
        EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Excluir"));
        EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("Excluir?\nNão há volta."));
        perform(w, action);
        EXPECT_EQ(answer, expected);
        EXPECT_FALSE(w.host->isOpen());
        EXPECT_TRUE(w.field->text().isEmpty());
    }
}

TEST(DialogHost, AlertAnswers)
{
    // A notice has nothing to refuse, so Escape dismisses it as Enter does. A click outside is
    // ignored here, unlike in a question, where it answers false.
    const std::pair<Action, bool> cases[] = {
        {Action::Enter, true}, {Action::Escape, true}, {Action::OkButton, true}, {Action::ClickOutside, false},
    };
    for (const auto &[action, dismissed] : cases) {
        SCOPED_TRACE(int(action));
        Window w;
        bool done = false;
        w.host->showAlert(QStringLiteral("Salvo."), QStringLiteral("Aviso"), [&done] { done = true; });
        perform(w, action);
        EXPECT_EQ(done, dismissed);
        EXPECT_EQ(w.host->isOpen(), !dismissed);
    }
}

TEST(DialogHost, KeepsTheFocusInTheBox)
{
    Window w;
    w.host->showConfirm(QStringLiteral("Sair?"));
    // Asking for the focus from behind the dialog must fail, and the letters typed next must not
    // land in the field. Once the dialog closes, the same request has to work again.
    w.field->setFocus();
    EXPECT_FALSE(w.field->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_TRUE(w.field->text().isEmpty());
    perform(w, Action::Escape);
    w.field->setFocus();
    EXPECT_TRUE(w.field->hasFocus());
}

TEST(DialogHost, ANewRequestAnswersTheOneItReplaces)
{
    Window w;
    std::optional<bool> first;
    std::optional<bool> second;
    w.host->showConfirm(QStringLiteral("Primeira?"), QStringLiteral("Confirmar"), [&](bool v) { first = v; });
    w.host->showConfirm(QStringLiteral("Segunda?"), QStringLiteral("Confirmar"), [&](bool v) { second = v; });
    // Opening the second question answers the first with false at once, so its caller is not left
    // waiting. The second stays unanswered until Enter.
    EXPECT_EQ(first, false);
    EXPECT_FALSE(second.has_value());
    EXPECT_EQ(w.host->message(), QStringLiteral("Segunda?"));
    perform(w, Action::Enter);
    EXPECT_EQ(second, true);

    // A continuation may open the next dialog at once.
    bool chained = false;
    // The inner notice opens while the outer one's callback is still running. If the host finished
    // closing after the callback, it would take "Dois" down too, and the isOpen check below would
    // fail.
    w.host->showAlert(QStringLiteral("Um"), QStringLiteral("Aviso"), [&] {
        w.host->showAlert(QStringLiteral("Dois"), QStringLiteral("Aviso"), [&] { chained = true; });
    });
    perform(w, Action::Enter);
    ASSERT_TRUE(w.host->isOpen());
    EXPECT_EQ(w.host->message(), QStringLiteral("Dois"));
    perform(w, Action::Escape);
    EXPECT_TRUE(chained);
}
