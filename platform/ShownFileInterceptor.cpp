// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShownFileInterceptor.h"

#include "platform/FileTickets.h"
#include "platform/ShownFileUrl.h"

#include <optional>

namespace {

using Info = QWebEngineUrlRequestInfo;
using ShownFileUrl::Role;

bool isLocal(const QUrl &url)
{
    return url.scheme() == QLatin1String(ShownFileUrl::Scheme) || url.isLocalFile();
}

// The engine's own schemes (its PDF viewer among them) and data held by the page itself:
// no file and no network behind them.
bool isInner(const QUrl &url)
{
    static const QStringList schemes = {
        QStringLiteral("data"),
        QStringLiteral("blob"),
        QStringLiteral("about"),
        QStringLiteral("chrome"),
        QStringLiteral("chrome-extension"),
    };
    return schemes.contains(url.scheme());
}

// A web page the user went to by a link: its own requests are its business.
bool isWebPage(const QUrl &topPage)
{
    return topPage.scheme() == QLatin1String("http") || topPage.scheme() == QLatin1String("https");
}

bool isFrame(Info::ResourceType type)
{
    return type == Info::ResourceTypeMainFrame || type == Info::ResourceTypeSubFrame ||
           type == Info::ResourceTypeObject;
}

// What a page may take from a file to show it; nothing that hands the file's content to a
// script.
std::optional<Role> subresourceRole(Info::ResourceType type)
{
    switch (type) {
    case Info::ResourceTypeStylesheet:
    case Info::ResourceTypeScript:
    case Info::ResourceTypeImage:
    case Info::ResourceTypeMedia:
    case Info::ResourceTypeFavicon:
        return Role::Resource;
    case Info::ResourceTypeFontResource:
        return Role::Font;
    default:
        return std::nullopt;
    }
}

} // namespace

ShownFileInterceptor::ShownFileInterceptor(FileTickets &tickets, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), tickets_(tickets)
{}

void ShownFileInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    if (isLocal(url)) {
        routeLocal(info);
        return;
    }
    if (isInner(url) || isWebPage(info.firstPartyUrl()))
        return;
    // A new top page the user goes to (a link, or back and forth through the history).
    const bool userGoes = info.resourceType() == Info::ResourceTypeMainFrame &&
                          (info.navigationType() == Info::NavigationTypeLink ||
                           info.navigationType() == Info::NavigationTypeBackForward ||
                           info.navigationType() == Info::NavigationTypeReload);
    if (!userGoes)
        info.block(true);
}

void ShownFileInterceptor::routeLocal(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    if (info.resourceType() != Info::ResourceTypeMainFrame && isWebPage(info.firstPartyUrl())) {
        info.block(true);
        return;
    }
    const QByteArray path = *ShownFileUrl::pathOf(url);
    if (isFrame(info.resourceType())) {
        const QUrl document = ShownFileUrl::forPathBytes(path);
        const bool isDocument = document.isLocalFile()
                                    ? url.isLocalFile()
                                    : ShownFileUrl::roleOf(url) == Role::Document;
        if (!isDocument)
            info.redirect(document);
        return;
    }
    const std::optional<Role> role = subresourceRole(info.resourceType());
    if (!role) {
        info.block(true);
        return;
    }
    if (tickets_.redeem(url))
        return;
    if (ShownFileUrl::roleOf(url) != *role)
        info.redirect(ShownFileUrl::forSubresource(path, *role));
}
