// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <array>

class BrowsePane;
class PopupMenu;
class QAction;
class QPoint;
class QToolButton;
class QWidget;
class TForm2;
class WindowServices;

// The main window's bookmark menus: "Закладки" lists the bookmarks and moves the tree to
// one, "Управление" adds the tree's folder or opens the bookmarks window. What that window
// changes in the main window is passed on by this object's signals.
class BookmarkMenus : public QObject
{
    Q_OBJECT

public:
    // `mainWindow` is the window the menus pop up over and the bookmarks window opens
    // beside; `executablePath` this program's executable, for the folder verb.
    BookmarkMenus(WindowServices &window, const BrowsePane &browse, QWidget *mainWindow,
                  QString executablePath);

    // Controls, named as the window design names them.
    QToolButton *LabelZakladki = nullptr;
    QToolButton *LabelAddZakladka = nullptr;

    PopupMenu *PopupZakladki = nullptr;
    std::array<QAction *, 15> NmenuZakladka{}; // NmenuZakladka1 .. NmenuZakladka15
    std::array<QAction *, 15> Nstr{};          // Nstr0, Nstr1 .. Nstr14

    PopupMenu *PopupAddZakladka = nullptr;
    QAction *NmenuAddZakladka = nullptr, *C1 = nullptr, *NmenuDelZakladka = nullptr;

    void LabelZakladkiClick(QObject *Sender);
    void LabelAddZakladkaClick(QObject *Sender);
    void PopupZakladkiPopup(QObject *Sender);
    void NmenuZakladka15Click(QObject *Sender);
    void NmenuAddZakladkaClick(QObject *Sender);
    void NmenuDelZakladkaClick(QObject *Sender);
    QPoint PopupPointUnderLabel(const QWidget *label) const;
    // A bookmarks window on the main window's store and services, its changes passed on by
    // this object's signals; the caller owns it.
    TForm2 *CreateBookmarksWindow(QWidget *parent = nullptr);

signals:
    void statusBarShownChanged(bool shown);
    void rememberTabFoldersChanged(bool remember);
    void uninstalled();

private:
    WindowServices &window_;
    const BrowsePane &browse_;
    QWidget *mainWindow_;
    QString executablePath_;
};
