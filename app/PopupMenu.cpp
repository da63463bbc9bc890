// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PopupMenu.h"

#include <QAction>
#include <QMenu>

// Keeps the items as plain actions in items_ and builds the QMenu from them at the first menu()
// call, which popup() makes; later calls reuse it while it exists. Items and submenus must be
// added before that, since adding one does not touch a menu already built.
PopupMenu::PopupMenu(const QString &name, QWidget *window)
    : QObject(window), window_(window), menuAction_(new QAction(this))
{
    setObjectName(name);
}

PopupMenu::~PopupMenu()
{
    // The QMenu is a child of the window, or of the menu above it, so it could otherwise outlive
    // this object.
    delete menu_;
}

QAction *PopupMenu::addItem(const QString &name, const QString &caption)
{
    auto *item = new QAction(caption, this);
    item->setObjectName(name);
    items_.append(item);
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
    auto *menu = new PopupMenu(name, window_);
    // The constructor made the window its parent; from here it is freed with this menu, while its
    // window_ stays the window.
    menu->setParent(this);
    menu->menuAction_->setText(caption);
    subMenus_.append(menu);
    items_.append(menu->menuAction_);
    return menu;
}

QString PopupMenu::title() const
{
    return menuAction_->text();
}

void PopupMenu::popup(const QPoint &globalPos)
{
    menu()->popup(globalPos);
}

QMenu *PopupMenu::menu()
{
    return menu_ ? menu_.data() : buildUnder(window_);
}

QMenu *PopupMenu::buildUnder(QWidget *parent)
{
    menu_ = new QMenu(parent);
    menu_->setObjectName(objectName());
    menu_->setTitle(title());
    for (PopupMenu *subMenu : subMenus_)
        subMenu->menuAction_->setMenu(subMenu->buildUnder(menu_));
    menu_->addActions(items_);
    connect(menu_, &QMenu::aboutToShow, this, &PopupMenu::aboutToShow);
    return menu_;
}

#include "moc_PopupMenu.cpp"
