// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the web engine module: the one object Qt's plugin loader finds in it.

#include "ui/QtPrinterDialog.h"
#include "web/QtWebBrowser.h"
#include "webmodule/WebBrowserPlugin.h"

#include <QObject>

class QtWebBrowserPlugin : public QObject, public WebBrowserPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebBrowserPlugin_iid)
    Q_INTERFACES(WebBrowserPlugin)

public:
    WebBrowserFactory browsers(Dialogs &dialogs, Shell &shell) override
    {
        return qtWebBrowserFactory(dialogs, printers_, shell);
    }

private:
    QtPrinterDialog printers_;
};

#include "QtWebBrowserPlugin.moc"
