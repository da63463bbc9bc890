// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/ShownFileUrl.h"

#include <QCryptographicHash>
#include <QDir>
#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// The hosts of subresources, in the order of Role from Script on.
const QString SubresourceHosts[] = {
    QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("picture"),
    QStringLiteral("font"),   QStringLiteral("media"),
};
constexpr int FirstSubresource = int(ShownFileUrl::Role::Script);
constexpr int DocumentHostLength = 32; // hex digits: 128 bits of the path's hash
// The one site under which every document's host lies ("arpa" is a public suffix, so this is
// the hosts' registrable domain). The engine keeps the pages of one site in one renderer
// process, as a desktop browser keeps local files: the next file in a tab shows in the
// process of the one before instead of waiting for a new one to start.
const QByteArray DocumentSite = QByteArrayLiteral(".listar.arpa");
const QByteArray ContainerSite = QByteArrayLiteral(".book.listar.arpa");

QByteArray pathHash(const QByteArray &path)
{
    return QCryptographicHash::hash(path, QCryptographicHash::Sha256)
        .toHex()
        .left(DocumentHostLength);
}

// A document's host names its path, so two files are never one origin.
QByteArray documentHost(const QByteArray &path)
{
    return pathHash(path) + DocumentSite;
}

bool isContainerHost(const QString &host)
{
    const QByteArray name = host.toLatin1();
    return name.size() == DocumentHostLength + ContainerSite.size() &&
           name.endsWith(ContainerSite) &&
           std::all_of(name.begin(), name.begin() + DocumentHostLength,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QUrl urlOf(const QByteArray &schemeAndHost, const QByteArray &path)
{
    return QUrl(QString::fromLatin1(schemeAndHost + path.toPercentEncoding("/")), QUrl::StrictMode);
}

QUrl schemeUrl(const QString &host, const QByteArray &path)
{
    return urlOf(QByteArray(ShownFileUrl::Scheme) + "://" + host.toLatin1(), path);
}

bool isMhtml(const QByteArray &path)
{
    const QByteArray name = path.toLower();
    return name.endsWith(".mht") || name.endsWith(".mhtml");
}

// The name's last suffix, lower-cased, without its dot; empty when the name has none.
QByteArray suffixOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    return dot > slash + 1 ? path.mid(dot + 1).toLower() : QByteArray();
}

using Suffixes = std::initializer_list<const char *>;
const Suffixes PictureSuffixes = {"png",   "apng", "jpg", "jpeg", "jpe", "jfif",
                                  "pjpeg", "pjp",  "gif", "webp", "bmp", "dib",
                                  "ico",   "cur",  "svg", "avif", "xbm"};
const Suffixes FrameSuffixes = {"htm", "html",  "shtml", "shtm", "xhtml", "xht",
                                "mht", "mhtml", "xml",   "txt",  "pdf"};

bool isOneOf(const QByteArray &suffix, Suffixes suffixes)
{
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&](const char *one) { return suffix == one; });
}

} // namespace

namespace ShownFileUrl {

QUrl forPathBytes(const QByteArray &path)
{
    if (isMhtml(path))
        return fileUrl(path);
    return schemeUrl(QString::fromLatin1(documentHost(path)), path);
}

QUrl forPath(const LocalPath &path)
{
    // Cleaning works on the path's characters only, and keeps those that stand for bytes
    // that are not UTF-8.
    return forPathBytes(LocalPath(QDir::cleanPath(path.text())).bytes());
}

QUrl forSubresource(const QByteArray &path, Role role)
{
    Q_ASSERT(role >= Role::Script && role <= Role::Media);
    return schemeUrl(SubresourceHosts[int(role) - FirstSubresource], path);
}

bool servesAs(const QByteArray &path, Role role)
{
    const QByteArray suffix = suffixOf(path);
    switch (role) {
    case Role::Document:
        return isOneOf(suffix, FrameSuffixes) || isOneOf(suffix, PictureSuffixes);
    case Role::Script:
        return isOneOf(suffix, {"js", "mjs"});
    case Role::Style:
        return suffix == "css";
    case Role::Picture:
        return isOneOf(suffix, PictureSuffixes);
    case Role::Font:
        return isOneOf(suffix, {"ttf", "otf", "ttc", "woff", "woff2"});
    case Role::Media:
        return isOneOf(suffix, {"mp4", "m4v", "m4a", "webm", "weba", "ogg", "ogv", "oga", "opus",
                                "mp3", "wav", "flac", "aac"});
    case Role::Member:
    case Role::Other:
        break;
    }
    return false;
}

QUrl forContainer(const QByteArray &path)
{
    return urlOf(QByteArray(Scheme) + "://" + pathHash(path) + ContainerSite, "/");
}

std::optional<QByteArray> memberOf(const QUrl &url)
{
    if (url.scheme() != QLatin1String(Scheme) || !isContainerHost(url.host()))
        return std::nullopt;
    QByteArray member = LocalPath::urlPathBytes(url);
    while (member.startsWith('/'))
        member.remove(0, 1);
    return member;
}

QUrl fileUrl(const QByteArray &path)
{
    return urlOf("file://", path);
}

Role roleOf(const QUrl &url)
{
    if (url.scheme() != QLatin1String(Scheme))
        return Role::Other;
    const QString host = url.host();
    const auto *found = std::find(std::begin(SubresourceHosts), std::end(SubresourceHosts), host);
    if (found != std::end(SubresourceHosts))
        return Role(FirstSubresource + int(found - std::begin(SubresourceHosts)));
    if (isContainerHost(host))
        return Role::Member;
    return host.toLatin1() == documentHost(*pathOf(url)) ? Role::Document : Role::Other;
}

bool isLocal(const QUrl &url)
{
    return url.scheme() == QLatin1String(Scheme) || url.isLocalFile();
}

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

std::optional<QByteArray> pathOf(const QUrl &url)
{
    if ((url.scheme() != QLatin1String(Scheme) && !url.isLocalFile()) || memberOf(url))
        return std::nullopt;
    return LocalPath::urlPathBytes(url);
}

QString displayText(const QUrl &url)
{
    if (const auto path = pathOf(url))
        return LocalPath::fromBytes(*path).shown();
    return url.toDisplayString();
}

} // namespace ShownFileUrl
