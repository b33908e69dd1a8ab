/*
 * Checks that an open modal panel keeps the focus away from the field behind it, and that this
 * field can have it again once Escape has destroyed the panel.
 */
#include "ui/widgets/ModalPanel.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace pdv::ui;

TEST(ModalPanel, KeepsFocusAndClosesOnEscape)
{
    QWidget window;
    window.resize(800, 600);
    auto *behind = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(behind);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A widget has the focus only while its window is active.
    window.activateWindow();

    // QPointer turns null when the panel is deleted, which the wait below looks for.
    QPointer<ModalPanel> panel = new ModalPanel(QStringLiteral("Pré-visualização"), &window);
    auto *inside = new QLineEdit(panel);
    panel->body()->addWidget(inside);
    panel->open();

    behind->setFocus();
    EXPECT_FALSE(behind->hasFocus());
    inside->setFocus();
    EXPECT_TRUE(inside->hasFocus());

    QTest::keyClick(inside, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }));
    behind->setFocus();
    EXPECT_TRUE(behind->hasFocus());
}
