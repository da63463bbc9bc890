// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the web engine module: the one object Qt's plugin loader finds in it.

#include "platform/QtPrinterDialog.h"
#include "platform/QtWebBrowser.h"
#include "platform/WebBrowserPlugin.h"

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
