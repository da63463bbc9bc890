// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/ShownFileInterceptor.h"

#include "fileops/RegularFile.h"
#include "names/WindowsSpelling.h"
#include "web/ContainerHosts.h"
#include "web/FileTickets.h"
#include "web/ShownFileUrl.h"

#include <optional>

namespace {

using Info = QWebEngineUrlRequestInfo;
using ShownFileUrl::Role;

// What a page may take from a file to show it, by what it wants it as; nothing that hands the
// file's content to a script.
std::optional<Role> subresourceRole(Info::ResourceType type)
{
    switch (type) {
    case Info::ResourceTypeScript:
        return Role::Script;
    case Info::ResourceTypeStylesheet:
        return Role::Style;
    case Info::ResourceTypeImage:
    case Info::ResourceTypeFavicon:
        return Role::Picture;
    case Info::ResourceTypeFontResource:
        return Role::Font;
    case Info::ResourceTypeMedia:
        return Role::Media;
    default:
        return std::nullopt;
    }
}

// Sends a page or frame request to the document URL of the file at `path`, unless it is that
// one already (a query it carries then stays).
void goToDocument(Info &info, const QByteArray &path)
{
    const QUrl document = ShownFileUrl::forPathBytes(path);
    const QUrl url = info.requestUrl();
    const bool isDocument =
        *ShownFileUrl::pathOf(url) == path &&
        (document.isLocalFile() ? url.isLocalFile() : ShownFileUrl::roleOf(url) == Role::Document);
    if (!isDocument)
        info.redirect(document);
}

// Whether a request of `type` loads a page or frame.
bool isFrame(Info::ResourceType type)
{
    return type == Info::ResourceTypeMainFrame || type == Info::ResourceTypeSubFrame ||
           type == Info::ResourceTypeObject;
}

} // namespace

ShownFileInterceptor::ShownFileInterceptor(FileTickets &tickets, const ContainerHosts &containers,
                                           QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), tickets_(tickets), containers_(containers)
{}

void ShownFileInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    if (ShownFileUrl::roleOf(url) == Role::Member)
        routeMember(info);
    else if (ShownFileUrl::isLocal(url))
        routeLocal(info);
    else if (!ShownFileUrl::isInner(url))
        info.block(true);
}

void ShownFileInterceptor::routeLocal(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    const QByteArray asked = *ShownFileUrl::pathOf(url);
    const Info::ResourceType type = info.resourceType();
    if (type == Info::ResourceTypeMainFrame) {
        goToDocument(info, spelledOnDisk(asked));
        return;
    }
    if (url.isLocalFile() && tickets_.redeem(url))
        return;
    const QByteArray path = spelledOnDisk(asked);
    const bool frame = isFrame(type);
    const std::optional<Role> role = frame ? Role::Document : subresourceRole(type);
    // The file is looked at whatever its name, so that a refusal by name takes as long as one
    // for a missing file.
    const bool regular = RegularFile::check(path) == RegularFile::Check::Regular;
    if (!role || !regular || !ShownFileUrl::servesAs(path, *role)) {
        info.block(true);
        return;
    }
    if (frame)
        goToDocument(info, path);
    else if (ShownFileUrl::roleOf(url) != *role || path != asked)
        info.redirect(ShownFileUrl::forSubresource(path, *role));
}

void ShownFileInterceptor::routeMember(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    const Info::ResourceType type = info.resourceType();
    const std::optional<Role> role = isFrame(type) ? Role::Document : subresourceRole(type);
    const bool allowed =
        containers_.containerOf(url) && role &&
        (*role == Role::Document || ShownFileUrl::servesAs(*ShownFileUrl::memberOf(url), *role));
    if (!allowed)
        info.block(true);
}
