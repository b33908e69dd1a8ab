#pragma once

#include "ui/common/FindVisible.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace pdv::test {

// Drives a window as a person does, by object name: every act first checks that its target
// is there (and enabled), so a test fails at the step that went wrong, not later.
class UiDriver {
public:
    virtual ~UiDriver() = default;
    virtual QWidget &root() = 0;

    // The visible widget of that name and type, or nothing.
    template <typename T = QWidget> T *find(const QString &name) { return ui::findVisible<T>(&root(), name); }

    // The widget of that name and type, shown or not; a missing one fails the test.
    template <typename T = QWidget> T *child(const QString &name)
    {
        T *widget = root().findChild<T *>(name);
        if (!widget)
            ADD_FAILURE() << "sem o controle " << name.toStdString();
        return widget;
    }

    // Waits until the named widget is visible (a screen that loads or a panel that opens).
    template <typename T = QWidget> T *waitFor(const QString &name, int timeoutMs = 15000)
    {
        T *widget = nullptr;
        static_cast<void>(QTest::qWaitFor([&] { return (widget = find<T>(name)) != nullptr; }, timeoutMs));
        if (!widget)
            ADD_FAILURE() << "não apareceu: " << name.toStdString();
        return widget;
    }

    void click(const QString &name)
    {
        auto *button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Puts the focus in the field, empties it and types `text` key by key.
    void type(const QString &fieldName, const QString &text)
    {
        auto *field = find<QLineEdit>(fieldName);
        ASSERT_NE(field, nullptr) << fieldName.toStdString();
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
    }

    // A key to whatever has the focus, as the keyboard sends it.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &root(), Qt::Key(key), modifiers);
    }

    // Fires the named action after checking that it exists and is enabled.
    void trigger(const QString &actionName)
    {
        auto *action = root().findChild<QAction *>(actionName);
        ASSERT_NE(action, nullptr) << actionName.toStdString();
        ASSERT_TRUE(action->isEnabled()) << actionName.toStdString();
        action->trigger();
    }

    QString focusName() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
};

} // namespace pdv::test
