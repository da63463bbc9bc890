// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedWebBrowser.h"

#include <QWidget>

// Provides a browser that draws nothing and a factory that keeps raw pointers to the browsers it
// hands out. Texts fired by a test go to the handler set last, or nowhere when none is set.
ScriptedWebBrowser::ScriptedWebBrowser(QWidget *parent) : widget_(new QWidget(parent)) {}

ScriptedWebBrowser::~ScriptedWebBrowser()
{
    // If the parent has already deleted the widget, the QPointer is null and this does nothing.
    delete widget_;
}

void ScriptedWebBrowser::fireStatusText(const QString &text)
{
    if (statusText_)
        statusText_(text);
}

void ScriptedWebBrowser::fireTitle(const QString &title)
{
    if (title_)
        title_(title);
}

void ScriptedWebBrowser::setStatusTextHandler(StatusTextHandler handler)
{
    statusText_ = std::move(handler);
}

WebBrowserFactory ScriptedWebBrowsers::factory()
{
    // The factory captures this, so it must not be called after this object is gone.
    return [this](QWidget *parent) {
        auto browser = std::make_unique<ScriptedWebBrowser>(parent);
        made.push_back(browser.get());
        return std::unique_ptr<WebBrowser>(std::move(browser));
    };
}
