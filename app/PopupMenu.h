// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMenu>

// A popup menu whose items go into it when it is first about to show. Making an item is
// cheap; putting it into a menu is not (the menu wires itself to every item), and most of
// the window's menus are not opened at all in a session. The items exist from the start,
// so handlers can change them at any time; actions() lists them once the menu has been
// about to show. Handlers of aboutToShow connected after the menu was made see them there.
class PopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit PopupMenu(const QString &name, QWidget *parent = nullptr);

    QAction *addItem(const QString &name, const QString &caption);
    QAction *addSeparatorItem(const QString &name);
    PopupMenu *addSubMenu(const QString &name, const QString &caption);

private:
    void putItemsIn();

    QList<QAction *> waiting_;
};
