#pragma once

#include "platform/WebBrowser.h"

#include <QtPlugin>

// What the web engine module offers the program: the browsers of its tabs. The interface's
// name carries its revision, so a module built against another revision is refused when it
// is loaded instead of being called wrongly.
class WebBrowserPlugin
{
public:
    virtual ~WebBrowserPlugin() = default;

    // Makes the real browsers on the web engine.
    virtual WebBrowserFactory browsers() = 0;
};

#define WebBrowserPlugin_iid "org.listar.WebBrowserPlugin/1"
Q_DECLARE_INTERFACE(WebBrowserPlugin, WebBrowserPlugin_iid)
