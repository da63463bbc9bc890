// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/ShownFileType.h"

#include "names/LocalPath.h"
#include "names/TextCharset.h"

#include <QIODevice>
#include <QMimeDatabase>
#include <algorithm>

namespace {

// Whether a page says what it is written in, by a byte order mark or a charset in its head:
// the charset of its content type would overrule it.
bool saysItsCharset(const QByteArray &page)
{
    return page.startsWith("\xEF\xBB\xBF") || page.startsWith("\xFF\xFE") ||
           page.startsWith("\xFE\xFF") || page.left(1024).toLower().contains("charset");
}

} // namespace

QByteArray shownFileType(const QByteArray &path, QIODevice &file)
{
    static const QStringList markup = {
        QStringLiteral("text/html"),     QStringLiteral("application/xhtml+xml"),
        QStringLiteral("image/svg+xml"), QStringLiteral("application/xml"),
        QStringLiteral("text/xml"),
    };
    const QMimeType type =
        QMimeDatabase().mimeTypeForFileNameAndData(LocalPath::fromBytes(path).text(), &file);
    if (!type.inherits(QStringLiteral("text/plain")) ||
        std::any_of(markup.begin(), markup.end(),
                    [&](const QString &name) { return type.inherits(name); }))
        return type.name().toLatin1();
    return "text/plain; charset=" + textCharset(file.peek(CharsetSniffedBytes));
}

QByteArray shownMemberType(const QByteArray &name, const QByteArray &content,
                           const QByteArray &codePage)
{
    // A page's style sheets and scripts keep their own types: a page in standards mode
    // takes nothing else as one.
    const QByteArray type =
        QMimeDatabase()
            .mimeTypeForFileNameAndData(LocalPath::fromBytes(name).text(), content)
            .name()
            .toLatin1();
    if (type != "text/html" || saysItsCharset(content))
        return type;
    return type + "; charset=" + (codePage.isEmpty() ? textCharset(content) : codePage);
}

bool engineShows(const QByteArray &type)
{
    // With their subtypes and aliases (an Ogg Vorbis sound is an Ogg sound).
    static const QStringList shown = {
        QStringLiteral("text/plain"),      QStringLiteral("text/html"),
        QStringLiteral("application/xml"), QStringLiteral("application/pdf"),
        QStringLiteral("image/png"),       QStringLiteral("image/apng"),
        QStringLiteral("image/jpeg"),      QStringLiteral("image/gif"),
        QStringLiteral("image/webp"),      QStringLiteral("image/bmp"),
        QStringLiteral("image/avif"),      QStringLiteral("image/vnd.microsoft.icon"),
        QStringLiteral("image/svg+xml"),   QStringLiteral("audio/mpeg"),
        QStringLiteral("audio/ogg"),       QStringLiteral("audio/vnd.wave"),
        QStringLiteral("audio/flac"),      QStringLiteral("audio/mp4"),
        QStringLiteral("audio/webm"),      QStringLiteral("video/mp4"),
        QStringLiteral("video/ogg"),       QStringLiteral("video/webm"),
    };
    const QMimeType mime =
        QMimeDatabase().mimeTypeForName(QString::fromLatin1(type.split(';').first().trimmed()));
    return std::any_of(shown.begin(), shown.end(),
                       [&](const QString &name) { return mime.inherits(name); });
}
