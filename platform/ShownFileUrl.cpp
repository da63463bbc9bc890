// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShownFileUrl.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

const QString ResourceHost = QStringLiteral("resource");
const QString FontHost = QStringLiteral("font");
constexpr int DocumentHostLength = 32; // hex digits: 128 bits of the path's hash
// The one site under which every document's host lies ("arpa" is a public suffix, so this is
// the hosts' registrable domain). The engine keeps the pages of one site in one renderer
// process, as a desktop browser keeps local files: the next file in a tab shows in the
// process of the one before instead of waiting for a new one to start.
const QByteArray DocumentSite = QByteArrayLiteral(".listar.arpa");

// A document's host names its path, so two files are never one origin.
QByteArray documentHost(const QByteArray &path)
{
    return QCryptographicHash::hash(path, QCryptographicHash::Sha256)
               .toHex()
               .left(DocumentHostLength) +
           DocumentSite;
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
    return schemeUrl(role == Role::Font ? FontHost : ResourceHost, path);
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
    if (host == ResourceHost)
        return Role::Resource;
    if (host == FontHost)
        return Role::Font;
    return host.toLatin1() == documentHost(*pathOf(url)) ? Role::Document : Role::Other;
}

std::optional<QByteArray> pathOf(const QUrl &url)
{
    if (url.scheme() != QLatin1String(Scheme) && !url.isLocalFile())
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
