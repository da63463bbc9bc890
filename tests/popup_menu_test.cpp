// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

// The items are there from the start and can be changed before the menu exists; the first
// popup builds the menu with them in their order, sub-menus too, and its handlers of
// aboutToShow see them in it.
TEST(PopupMenuItems, AreThereFromTheStartAndGoInWhenTheMenuIsFirstBuilt)
{
    QWidget window;
    PopupMenu menu(QStringLiteral("menu"), &window);
    QAction *first = menu.addItem(QStringLiteral("first"), QStringLiteral("Первый"));
    QAction *line = menu.addSeparatorItem(QStringLiteral("line"));
    PopupMenu *more = menu.addSubMenu(QStringLiteral("more"), QStringLiteral("Ещё"));
    QAction *inner = more->addItem(QStringLiteral("inner"), QStringLiteral("Внутри"));
    first->setVisible(false);
    EXPECT_EQ(menu.actions(), (QList<QAction *>{first, line, more->menuAction()}));
    EXPECT_TRUE(window.findChildren<QMenu *>().isEmpty()); // nothing built yet

    qsizetype seenByHandler = -1;
    QObject::connect(&menu, &PopupMenu::aboutToShow,
                     [&] { seenByHandler = menu.menu()->actions().size(); });
    menu.popup(QPoint(10, 10));
    QMenu *shown = menu.menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_EQ(seenByHandler, 3);
    EXPECT_EQ(shown->actions(), (QList<QAction *>{first, line, more->menuAction()}));
    EXPECT_EQ(shown->objectName(), QStringLiteral("menu"));
    EXPECT_TRUE(line->isSeparator());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->objectName(), QStringLiteral("first"));
    ASSERT_NE(more->menuAction()->menu<QMenu *>(), nullptr);
    EXPECT_EQ(more->menuAction()->menu<QMenu *>(), more->menu());
    EXPECT_EQ(more->menu()->title(), QStringLiteral("Ещё"));
    EXPECT_EQ(more->menu()->actions(), QList<QAction *>{inner});
    shown->hide();
    menu.popup(QPoint(10, 10));
    EXPECT_EQ(menu.menu(), shown); // built once
    EXPECT_EQ(shown->actions().size(), 3);
    shown->hide();
}

// A sub-menu asked for first builds the menu it is in, and is the one that menu opens.
TEST(PopupMenuItems, ASubMenuIsBuiltWithTheMenuItIsIn)
{
    QWidget window;
    PopupMenu menu(QStringLiteral("menu"), &window);
    PopupMenu *more = menu.addSubMenu(QStringLiteral("more"), QStringLiteral("Ещё"));
    QMenu *inner = more->menu();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(more->menuAction()->menu<QMenu *>(), inner);
    EXPECT_EQ(menu.menu()->actions(), QList<QAction *>{more->menuAction()});
    EXPECT_EQ(more->menu(), inner);
}
