// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShownFileType.h"

#include "platform/LocalPath.h"

#include <QIODevice>
#include <QMimeDatabase>
#include <QStringDecoder>

namespace {

// At most 65536 bytes are peeked, which leaves the read position where it was for whoever reads
// the file next.
constexpr qint64 SniffedBytes = 64 * 1024;

// Whether the file's first bytes read as UTF-8 (a character cut at the end counts).
bool startsAsUtf8(QIODevice &file)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    decoder.decode(file.peek(SniffedBytes));
    return !decoder.hasError();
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
    // inherits() follows the whole parent chain and also holds for the type itself. HTML descends
    // from text/plain too, so the first test alone would turn it into plain text: text/html keeps
    // its name through the markup list, image/png through the first test, while text/csv goes on
    // to the plain text return.
    if (!type.inherits(QStringLiteral("text/plain")) ||
        std::any_of(markup.begin(), markup.end(),
                    [&](const QString &name) { return type.inherits(name); }))
        return type.name().toLatin1();
    return startsAsUtf8(file) ? "text/plain; charset=utf-8" : "text/plain";
}
