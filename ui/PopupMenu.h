// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// A popup menu of the window. Its items exist from the start, so handlers can change them
// at any time; the menu itself, a window of its own that wires itself to every item, is
// built when it first pops up: most of the window's menus are not opened at all in a
// session, and each built menu is a good part of the window's start.
class PopupMenu : public QObject
{
    Q_OBJECT

public:
    // `window` is the window the menu pops up over.
    explicit PopupMenu(const QString &name, QWidget *window = nullptr);
    ~PopupMenu() override;

    QAction *addItem(const QString &name, const QString &caption);
    QAction *addSeparatorItem(const QString &name);
    PopupMenu *addSubMenu(const QString &name, const QString &caption);

    // The items in their order; a sub-menu is there as its menuAction().
    const QList<QAction *> &actions() const { return items_; }
    // The item that opens this menu from the menu it is in; its text is the title.
    QAction *menuAction() const { return menuAction_; }
    QString title() const;

    // Pops the menu up at `globalPos`.
    void popup(const QPoint &globalPos);
    // The menu on screen, built at the first call: a menu with its sub-menus, a sub-menu
    // with the menu it is in.
    QMenu *menu();

signals:
    // The menu is about to show; its handlers may still change the items.
    void aboutToShow();

private:
    QMenu *buildUnder(QWidget *parent);

    QAction *menuAction_;
    QList<QAction *> items_;
    QList<PopupMenu *> subMenus_;
    QPointer<QMenu> menu_;
};
