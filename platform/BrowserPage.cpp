// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/BrowserPage.h"

#include "platform/Dialogs.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

// Settles a web page's requests by fixed rules. The constructor's handlers answer those that
// arrive as signals, and the overrides below answer those the engine makes as direct calls, with
// alert, confirm and prompt passed on to dialogs_. That object is held by reference, so it must
// outlive the page.
BrowserPage::BrowserPage(QWebEngineProfile *profile, Dialogs &dialogs, QObject *parent)
    : QWebEnginePage(profile, parent), dialogs_(dialogs)
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    // Left unhandled, the request makes no window; a request the user started is shown
    // here instead, once the engine has finished asking.
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                const QUrl url = request.requestedUrl();
                // An about: address such as about:blank is left out, so an empty window a script
                // means to fill does not replace the page being read.
                if (request.isUserInitiated() && url.isValid() &&
                    url.scheme() != QLatin1String("about"))
                    QMetaObject::invokeMethod(
                        this, [this, url] { setUrl(url); }, Qt::QueuedConnection);
            });
}

QStringList BrowserPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    // An empty list tells the engine that no file was chosen.
    return {};
}

void BrowserPage::javaScriptAlert(const QUrl &, const QString &msg)
{
    dialogs_.showMessage(msg);
}

bool BrowserPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    return dialogs_.confirm(msg);
}

bool BrowserPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue,
                                   QString *result)
{
    const std::optional<QString> answer =
        dialogs_.inputQuery(QStringLiteral("Листарь"), msg, defaultValue);
    // On cancel the engine's result stays untouched.
    if (answer && result)
        *result = *answer;
    // The return value, not the text, tells a cancelled prompt from an empty answer: an empty
    // string that was confirmed still gives true.
    return answer.has_value();
}
