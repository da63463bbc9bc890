// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webmodule/WebBrowser.h"

#include <QPointer>

class WebBrowserModule;

// A tab's browser before the web engine module is there: an empty page that gets the
// module's real browser inside it with its first file (loading the module then if it is not
// loaded yet). Everything else goes to the real browser once there is one and is dropped
// before, but for the page menu's actions, which the real browser gets when it comes. A module that
// fails to load is told as this browser's status text. Like the real one, the browser owns its
// widget; when the widget's parent goes first, the browser is left for destruction only.
class ModuleWebBrowser : public WebBrowser
{
public:
    // `listener`, when given, hears every status text too, whoever else is told.
    ModuleWebBrowser(WebBrowserModule &module, QWidget *parent = nullptr,
                     StatusTextHandler listener = {});
    ~ModuleWebBrowser() override;

    QWidget *widget() override;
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

    // The module's browser inside the page, or nullptr while there is none.
    WebBrowser *real() const { return real_.get(); }

private:
    void tell(const QString &text);

    WebBrowserModule &module_;
    QPointer<QWidget> holder_;
    std::unique_ptr<WebBrowser> real_;
    StatusTextHandler statusText_;
    StatusTextHandler listener_;
    TitleHandler title_;
    QList<QAction *> pageActions_;
};
