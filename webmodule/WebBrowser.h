// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;

// One viewer tab's browser. The real one creates its web engine view on the first
// navigation, so start-up does not pay for seven engines.
class WebBrowser
{
public:
    using StatusTextHandler = std::function<void(const QString &text)>;
    using TitleHandler = std::function<void(const QString &title)>;

    virtual ~WebBrowser() = default;

    // The widget that fills the tab page.
    virtual QWidget *widget() = 0;
    // Shows the file at a plain path; an empty path shows a blank page.
    virtual void navigate(const LocalPath &path) = 0;
    // Back or forward in this browser's history; nothing happens without history.
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // Called with the hovered link or the load state; an empty text clears the status. Links
    // and loads of files read as their plain paths.
    virtual void setStatusTextHandler(StatusTextHandler handler) = 0;
    // Called with the title of the book or help file page shown, whenever it changes, and
    // with an empty text when the browser goes on to show anything else.
    virtual void setTitleHandler(TitleHandler handler) = 0;

    // Tools on the shown page. Each does nothing while the browser shows no file yet.
    // Opens the find bar under the page, its text field focused.
    virtual void showFindBar() = 0;
    // The next (or previous) match of the find bar's text; with no text, opens the bar.
    virtual void findNext(bool backward) = 0;
    // One step larger (+1) or smaller (-1), or back to the normal size (0). The size stays
    // with the tab for the files shown in it next.
    virtual void zoom(int step) = 0;
    // Prints the page after the system's print dialog.
    virtual void print() = 0;
    // Saves the page as a PDF file chosen in a save dialog.
    virtual void saveAsPdf() = 0;
    // Actions offered in the page's own context menu, after the engine's items.
    virtual void setPageActions(const QList<QAction *> &actions) = 0;
};

using WebBrowserFactory = std::function<std::unique_ptr<WebBrowser>(QWidget *parent)>;
