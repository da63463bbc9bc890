// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/WebBrowser.h"

#include <QObject>
#include <QPointer>
#include <memory>

class Dialogs;
class FindBar;
class PrinterDialog;
class QPrinter;
class QWebEngineLoadingInfo;
class QWebEngineView;

// The viewer of one tab on Qt WebEngine. widget() is an empty holder until the first
// navigation to a file creates the view inside it, so tabs that never show a file cost no
// browser engine. All views share browserProfile(): every shown file is an origin of its own
// that cannot read other files, and the PDF viewer is on. The find bar sits under the view.
// The browser owns its widget: destroying the browser destroys the widget and the view.
// When the widget's parent goes first, the browser is left for destruction only.
class QtWebBrowser : public QObject, public WebBrowser
{
    Q_OBJECT

public:
    // `dialogs` asks where to save and shows a page's own message boxes; `printers` asks
    // where to print. Both must outlive the browser.
    QtWebBrowser(Dialogs &dialogs, PrinterDialog &printers, QWidget *parent = nullptr);
    ~QtWebBrowser() override;

    QWidget *widget() override;
    // An empty path blanks an existing view and creates none.
    void navigate(const LocalPath &path) override;
    void goBack() override;
    void goForward() override;
    void setStatusTextHandler(StatusTextHandler handler) override;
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
    void find(const QString &text, bool backward);
    void closeFind();
    void showPageMenu(const QPoint &position);
    void reportLoading(const QWebEngineLoadingInfo &info);
    void reportStatus(const QString &text);
    QString shownPath() const;

    Dialogs &dialogs_;
    PrinterDialog &printers_;
    QPointer<QWidget> holder_;
    QPointer<QWebEngineView> view_; // gone with the holder when its parent goes first
    QPointer<FindBar> findBar_;
    bool searchAnew_ = false;           // the last search found nothing or is not answered yet
    std::unique_ptr<QPrinter> printer_; // set up while a print runs
    QList<QAction *> pageActions_;
    StatusTextHandler statusText_;
};

// Makes real browsers for the main window's tabs.
WebBrowserFactory qtWebBrowserFactory(Dialogs &dialogs, PrinterDialog &printers);
