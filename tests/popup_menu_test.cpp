// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PopupMenu.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

// Items made before the first show go in, in their order, when the menu is first about to
// show, before any handler connected later runs; a sub-menu fills itself on its own show.
TEST(PopupMenuItems, GoInOnTheFirstShowBeforeLaterHandlersLook)
{
    PopupMenu menu(QStringLiteral("menu"));
    QAction *first = menu.addItem(QStringLiteral("first"), QStringLiteral("Первый"));
    QAction *line = menu.addSeparatorItem(QStringLiteral("line"));
    PopupMenu *more = menu.addSubMenu(QStringLiteral("more"), QStringLiteral("Ещё"));
    QAction *inner = more->addItem(QStringLiteral("inner"), QStringLiteral("Внутри"));
    first->setVisible(false);
    EXPECT_TRUE(menu.actions().isEmpty());

    qsizetype seenByHandler = -1;
    QObject::connect(&menu, &QMenu::aboutToShow, [&] { seenByHandler = menu.actions().size(); });
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(seenByHandler, 3);
    EXPECT_EQ(menu.actions(), (QList<QAction *>{first, line, more->menuAction()}));
    EXPECT_TRUE(line->isSeparator());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(more->title(), QStringLiteral("Ещё"));
    EXPECT_EQ(first->objectName(), QStringLiteral("first"));
    EXPECT_TRUE(more->actions().isEmpty());

    emit more->aboutToShow();
    EXPECT_EQ(more->actions(), QList<QAction *>{inner});
    menu.hide();
    emit menu.aboutToShow();
    EXPECT_EQ(menu.actions().size(), 3); // a second show adds nothing again
}
