// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PopupMenu.h"

#include <QAction>
#include <QMenu>

PopupMenu::PopupMenu(const QString &name, QWidget *window)
    : QObject(window), menuAction_(new QAction(this))
{
    setObjectName(name);
}

PopupMenu::~PopupMenu()
{
    // The QMenu belongs to the window or the outer QMenu, not to this object. If that owner went
    // first, the QPointer is already null and nothing is deleted twice.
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
    auto *menu = new PopupMenu(name);
    // The constructor takes only a widget as parent. This later parent is also how menu() tells a
    // sub-menu from a top one.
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
    // A sub-menu's parent is the menu it is in; a menu's is its window.
    if (!menu_) {
        // The outer menu's buildUnder() recurses into its sub-menus and so sets this object's
        // `menu_` too.
        if (auto *outer = qobject_cast<PopupMenu *>(parent()))
            outer->menu();
        else
            buildUnder(qobject_cast<QWidget *>(parent()));
    }
    return menu_;
}

QMenu *PopupMenu::buildUnder(QWidget *parent)
{
    menu_ = new QMenu(parent);
    menu_->setObjectName(objectName());
    menu_->setTitle(title());
    for (PopupMenu *subMenu : subMenus_)
        subMenu->menuAction_->setMenu(subMenu->buildUnder(menu_));
    // The QMenu gets the items present now; one added to `items_` later would not reach a menu
    // already built.
    menu_->addActions(items_);
    connect(menu_, &QMenu::aboutToShow, this, &PopupMenu::aboutToShow);
    return menu_;
}

#include "moc_PopupMenu.cpp"
