// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PopupMenu.h"

#include <QAction>
#include <utility>

PopupMenu::PopupMenu(const QString &name, QWidget *parent) : QMenu(parent)
{
    setObjectName(name);
    // The first handler of aboutToShow, so the items are in before anyone else looks.
    connect(this, &QMenu::aboutToShow, this, &PopupMenu::putItemsIn);
}

QAction *PopupMenu::addItem(const QString &name, const QString &caption)
{
    auto *item = new QAction(caption, this);
    item->setObjectName(name);
    waiting_.append(item);
    return item;
}

QAction *PopupMenu::addSeparatorItem(const QString &name)
{
    QAction *separator = addItem(name, {});
    separator->setSeparator(true);
    return separator;
}

PopupMenu *PopupMenu::addSubMenu(const QString &name, const QString &caption)
{
    auto *menu = new PopupMenu(name, this);
    menu->setTitle(caption);
    waiting_.append(menu->menuAction());
    return menu;
}

void PopupMenu::putItemsIn()
{
    if (!waiting_.isEmpty())
        addActions(std::exchange(waiting_, {}));
}

#include "moc_PopupMenu.cpp"
