// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/BrowserProfile.h"

#include "fileops/TreeRemoval.h"
#include "web/BrowserPage.h"
#include "web/ContainerHosts.h"
#include "web/FileTickets.h"
#include "web/PageGuard.h"
#include "web/PageScripts.h"
#include "web/ShownFileInterceptor.h"
#include "web/ShownFileSchemeHandler.h"
#include "web/ShownFileUrl.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

namespace {

// Each shown file is its own host of a local scheme: local pages may refer to local files
// (the engine's file loader then guards their content), and the engine's rules for local
// content (no network, no file access between documents) apply to them.
void registerShownFileScheme()
{
    if (QWebEngineUrlScheme::schemeByName(ShownFileUrl::Scheme).name().isEmpty()) {
        QWebEngineUrlScheme scheme(ShownFileUrl::Scheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

// The profile owns its handler and interceptor; both share the passes and the hosts of the
// books and help files opened.
class ShownFileServices : public QObject
{
public:
    explicit ShownFileServices(QWebEngineProfile *profile)
        : QObject(profile), handler_(tickets_, containers_, this),
          interceptor_(tickets_, containers_, this)
    {
        profile->installUrlSchemeHandler(ShownFileUrl::Scheme, &handler_);
        profile->setUrlRequestInterceptor(&interceptor_);
    }

private:
    FileTickets tickets_;
    ContainerHosts containers_;
    ShownFileSchemeHandler handler_;
    ShownFileInterceptor interceptor_;
};

// Earlier versions kept the tabs' profile on disk under this name, where the engine puts a
// named profile: what pages stored there goes when the pages are first shown without it.
void forgetEarlierProfile()
{
    for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
        const QString base = QStandardPaths::writableLocation(location);
        if (!base.isEmpty())
            removeTree(QFile::encodeName(base + QStringLiteral("/QtWebEngine/listar")));
    }
}

void refuse(QWebEngineDownloadRequest *download)
{
    download->cancel();
    if (auto *page = qobject_cast<BrowserPage *>(download->page()))
        emit page->downloadRefused(ShownFileUrl::displayText(download->url()));
}

} // namespace

QWebEngineProfile *browserProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (profile)
        return profile;
    registerShownFileScheme();
    forgetEarlierProfile();
    // Without a storage name the profile is off the record: what pages store, their history
    // and the cache live in memory and end with the program.
    profile = new QWebEngineProfile(QCoreApplication::instance());
    new ShownFileServices(profile);
    profile->scripts()->insert(PageGuard::script());
    QWebEngineSettings *settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, PageScripts::whyOff().isEmpty());
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile, &refuse);
    return profile;
}

ShownFileSchemeHandler *shownFileHandler()
{
    return browserProfile()->findChild<ShownFileSchemeHandler *>();
}
