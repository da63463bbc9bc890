// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webmodule/WebBrowser.h"

#include <QList>
#include <QObject>
#include <array>
#include <memory>

class LocalPath;
class PageControl;
class PopupMenu;
class QAction;
class QToolButton;
class QWidget;
class WindowServices;

// The seven viewer tabs, each page its own browser, with the back and forward buttons of the
// first tab, the menu of the tabs' side and the tools on the page of the tab on screen. The
// window places the controls and gives the page tools its keys.
class ViewerTabs : public QObject
{
    Q_OBJECT

public:
    // `mainWindow` is the window the menus pop up over.
    ViewerTabs(WindowServices &window, const WebBrowserFactory &browsers, QWidget *mainWindow);
    ~ViewerTabs() override;

    // Controls, named as the window design names them.
    PageControl *PageControl1 = nullptr;
    std::array<std::unique_ptr<::WebBrowser>, 7> WebBrowsers;
    QToolButton *SpeedButton12 = nullptr;
    QToolButton *SpeedButton13 = nullptr;

    PopupMenu *PopupPosition = nullptr;
    QAction *popuptop = nullptr, *popupbottom = nullptr, *popupLeft = nullptr,
            *popupRicht = nullptr;

    // Tools on the page of the tab on screen: keys of the whole window, and items of each
    // page's own context menu.
    QAction *NFind = nullptr, *NFindNext = nullptr, *NFindPrevious = nullptr;
    QAction *NZoomIn = nullptr, *NZoomOut = nullptr, *NZoomReset = nullptr;
    QAction *NPrint = nullptr, *NSavePdf = nullptr;
    // The tools as the pages' context menus list them, with their separators.
    const QList<QAction *> &pageTools() const { return pageTools_; }

    void ShowInVisibleTab(const QString &caption, const LocalPath &file);
    void C1Click(QObject *Sender);
    void popuptopClick(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void WebBrowser1StatusTextChange(QObject *Sender, const QString &text);
    void PageToolClick(QObject *Sender);
    ::WebBrowser &WebBrowser(int page);

private:
    void buildPageTools(QWidget *mainWindow);

    WindowServices &window_;
    QList<QAction *> pageTools_;
};
