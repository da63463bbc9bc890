#pragma once

#include "platform/LocalPath.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// One viewer tab's browser. The real one creates its web engine view on the first
// navigation, so start-up does not pay for seven engines.
class WebBrowser
{
public:
    using StatusTextHandler = std::function<void(const QString &text)>;

    virtual ~WebBrowser() = default;

    // The widget that fills the tab page.
    virtual QWidget *widget() = 0;
    // Shows the file at a plain path; an empty path shows a blank page.
    virtual void navigate(const LocalPath &path) = 0;
    // Back or forward in this browser's history; nothing happens without history.
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // Called with the hovered link or the load state; an empty text clears the status.
    virtual void setStatusTextHandler(StatusTextHandler handler) = 0;
};

using WebBrowserFactory = std::function<std::unique_ptr<WebBrowser>(QWidget *parent)>;
