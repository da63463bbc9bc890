// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webmodule/WebBrowser.h"

#include <QtPlugin>

class Dialogs;
class Shell;

// What the web engine module offers the program: the browsers of its tabs. The interface's
// name carries its revision, so a module built against another revision is refused when it
// is loaded instead of being called wrongly.
class WebBrowserPlugin
{
public:
    virtual ~WebBrowserPlugin() = default;

    // Makes the real browsers on the web engine; their pages ask the user through `dialogs`
    // and open the web addresses the user agrees to through `shell`. Both must outlive them.
    virtual WebBrowserFactory browsers(Dialogs &dialogs, Shell &shell) = 0;
};

#define WebBrowserPlugin_iid "org.listar.WebBrowserPlugin/5"
Q_DECLARE_INTERFACE(WebBrowserPlugin, WebBrowserPlugin_iid)
