// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/FileTickets.h"

#include "web/ShownFileUrl.h"

#include <QRandomGenerator>
#include <QUrlQuery>

namespace {

// Hands out file URLs with a random pass in the query and takes each pass back by deleting it from
// a table of issue times; both steps sweep out expired entries first.
const QString PassKey = QStringLiteral("listar-pass");
constexpr qint64 LifetimeMs = 60 * 1000;

QByteArray newPass()
{
    quint64 bits[2];
    QRandomGenerator::system()->fillRange(bits);
    return QByteArray(reinterpret_cast<const char *>(bits), sizeof bits).toHex();
}

} // namespace

QUrl FileTickets::issue(const QByteArray &path)
{
    if (!clock_.isValid())
        clock_.start();
    dropExpired();
    const QByteArray pass = newPass();
    issuedAt_.insert(pass, clock_.elapsed());
    QUrl url = ShownFileUrl::fileUrl(path);
    url.setQuery(PassKey + QLatin1Char('=') + QString::fromLatin1(pass));
    return url;
}

bool FileTickets::redeem(const QUrl &url)
{
    if (!url.isLocalFile() || !clock_.isValid())
        return false;
    dropExpired();
    // The removal is itself the check: it counts 1 the first time and 0 for a repeated, expired or
    // unknown pass.
    return issuedAt_.remove(QUrlQuery(url).queryItemValue(PassKey).toLatin1()) > 0;
}

void FileTickets::dropExpired()
{
    const qint64 now = clock_.elapsed();
    // An unused pass exactly 60000 ms old still stays; at 60001 it goes.
    issuedAt_.removeIf([now](auto entry) { return now - entry.value() > LifetimeMs; });
}
