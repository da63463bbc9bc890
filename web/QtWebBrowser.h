// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webmodule/WebBrowser.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

class BrowserPage;
class Dialogs;
class FindBar;
class PageHangWatch;
class PrinterDialog;
class Shell;
class QPrinter;
class QWebEngineLoadingInfo;
class QWebEngineView;

// The viewer of one tab on Qt WebEngine. widget() is an empty holder until the first
// navigation to a file creates the view inside it, so tabs that never show a file cost no
// browser engine. All views share browserProfile(): every shown file is an origin of its own
// that cannot read other files, and the PDF viewer is on. The find bar sits under the view.
// The browser owns its widget: destroying the browser destroys the widget and the view.
// When the widget's parent goes first, the browser is left for destruction only.
//
// A page whose renderer hangs never holds the tab (PageHangWatch): its page is closed, with
// the history of the tab, and the file asked for is loaded once more in a new page; when that
// one hangs as well, it is closed too and the tab stays blank. The status bar says so.
class QtWebBrowser : public QObject, public WebBrowser
{
    Q_OBJECT

public:
    // `dialogs` asks where to save and shows a page's own message boxes; `printers` asks
    // where to print; `shell` opens the web addresses the user agrees to go to. All must
    // outlive the browser.
    QtWebBrowser(Dialogs &dialogs, PrinterDialog &printers, Shell &shell,
                 QWidget *parent = nullptr);
    ~QtWebBrowser() override;

    QWidget *widget() override;
    // An empty path blanks an existing view and creates none.
    void navigate(const LocalPath &path) override;
    void goBack() override;
    void goForward() override;
    void setStatusTextHandler(StatusTextHandler handler) override;
    void setTitleHandler(TitleHandler handler) override;
    void showFindBar() override;
    void findNext(bool backward) override;
    void zoom(int step) override;
    void print() override;
    void saveAsPdf() override;
    void setPageActions(const QList<QAction *> &actions) override;

    // The engine view, or nullptr while no file has been shown yet.
    QWebEngineView *view() const;
    // The find bar, or nullptr until it is first opened.
    FindBar *findBar() const;

private:
    QWebEngineView *ensureView();
    BrowserPage *newPage();
    void show(const QUrl &url);
    void closeHungPage();
    void find(const QString &text, bool backward);
    void closeFind();
    void showPageMenu(const QPoint &position);
    void reportLoading(const QWebEngineLoadingInfo &info);
    void noteServed(const QUrl &url, const QByteArray &type, const QString &note);
    void reportStatus(const QString &text);
    void reportTitle();
    QString shownPath() const;

    Dialogs &dialogs_;
    PrinterDialog &printers_;
    Shell &shell_;
    QPointer<QWidget> holder_;
    QPointer<QWebEngineView> view_; // gone with the holder when its parent goes first
    QPointer<FindBar> findBar_;
    PageHangWatch *hangWatch_;
    QUrl asked_;              // what the tab was last asked to show
    QUrl announced_;          // a load said to be loading before the engine started it
    int closedForUrl_ = 0;    // hung pages closed since the tab was last asked for a file
    bool closedHung_ = false; // the next load that succeeds says a hung page was closed
    // What the documents of the load under way were served as, and the note of one not shown.
    struct Served
    {
        QByteArray type;
        QString note;
    };
    QHash<QUrl, Served> served_;
    QByteArray shownType_;              // the type of the document on screen, when it is known
    bool searchAnew_ = false;           // the last search found nothing or is not answered yet
    std::unique_ptr<QPrinter> printer_; // set up while a print runs
    QList<QAction *> pageActions_;
    StatusTextHandler statusText_;
    TitleHandler title_;
    QString reportedTitle_;
};

// Makes real browsers for the main window's tabs.
WebBrowserFactory qtWebBrowserFactory(Dialogs &dialogs, PrinterDialog &printers, Shell &shell);
