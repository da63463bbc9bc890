#pragma once

#include "platform/WebBrowser.h"

#include <QObject>
#include <QPointer>

class QWebEngineLoadingInfo;
class QWebEngineView;

// The viewer of one tab on Qt WebEngine. widget() is an empty holder until the first
// navigation to a file creates the view inside it, so tabs that never show a file cost no
// browser engine. All views share one named profile with the PDF viewer switched on.
// The browser owns its widget: destroying the browser destroys the widget and the view.
// When the widget's parent goes first, the browser is left for destruction only.
class QtWebBrowser : public QObject, public WebBrowser
{
    Q_OBJECT

public:
    explicit QtWebBrowser(QWidget *parent = nullptr);
    ~QtWebBrowser() override;

    QWidget *widget() override;
    // An empty path blanks an existing view and creates none.
    void navigate(const LocalPath &path) override;
    void goBack() override;
    void goForward() override;
    void setStatusTextHandler(StatusTextHandler handler) override;

    // The engine view, or nullptr while no file has been shown yet.
    QWebEngineView *view() const;

private:
    QWebEngineView *ensureView();
    void reportLoading(const QWebEngineLoadingInfo &info);
    void reportStatus(const QString &text);

    QPointer<QWidget> holder_;
    QPointer<QWebEngineView> view_; // gone with the holder when its parent goes first
    StatusTextHandler statusText_;
};

// Makes real browsers for the main window's tabs.
WebBrowserFactory qtWebBrowserFactory();
