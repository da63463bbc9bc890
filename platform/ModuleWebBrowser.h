#pragma once

#include "platform/WebBrowser.h"

#include <QPointer>

class WebBrowserModule;

// A tab's browser before the web engine module is there: an empty page that gets the
// module's real browser inside it with its first file (loading the module then if it is not
// loaded yet). Everything else goes to the real browser once there is one and is dropped
// before. A module that fails to load is told as this browser's status text.
// Like the real one, the browser owns its widget; when the widget's parent goes first, the
// browser is left for destruction only.
class ModuleWebBrowser : public WebBrowser
{
public:
    ModuleWebBrowser(WebBrowserModule &module, QWidget *parent = nullptr);
    ~ModuleWebBrowser() override;

    QWidget *widget() override;
    void navigate(const QString &path) override;
    void goBack() override;
    void goForward() override;
    void setStatusTextHandler(StatusTextHandler handler) override;

    // The module's browser inside the page, or nullptr while there is none.
    WebBrowser *real() const { return real_.get(); }

private:
    WebBrowserModule &module_;
    QPointer<QWidget> holder_;
    std::unique_ptr<WebBrowser> real_;
    StatusTextHandler statusText_;
};
