// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/LocalPath.h"

#include "names/NameReading.h"
#include "names/ReversibleText.h"

#include <QUrl>

namespace {

// What a person reads for the bytes of a path: a "/" is never part of a name's bytes, so
// each name is read on its own (a folder made on Windows may hold files named on Linux).
QString shownText(QByteArrayView bytes)
{
    QString shown;
    for (qsizetype start = 0;;) {
        const qsizetype slash = bytes.indexOf('/', start);
        const qsizetype end = slash < 0 ? bytes.size() : slash;
        shown += NameReading::of(bytes.sliced(start, end - start)).text;
        if (slash < 0)
            return shown;
        shown += QLatin1Char('/');
        start = slash + 1;
    }
}

} // namespace

LocalPath::LocalPath(QString text) : text_(std::move(text))
{
    if (ReversibleText::holdsRawBytes(text_))
        shown_ = shownText(ReversibleText::toBytes(text_));
}

LocalPath LocalPath::fromBytes(QByteArrayView bytes)
{
    LocalPath path;
    path.text_ = ReversibleText::fromBytes(bytes);
    if (ReversibleText::holdsRawBytes(path.text_))
        path.shown_ = shownText(bytes);
    return path;
}

QByteArray LocalPath::urlPathBytes(const QUrl &url)
{
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QByteArray LocalPath::folderBytes(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray LocalPath::bytes() const
{
    return ReversibleText::toBytes(text_);
}

QString LocalPath::mark() const
{
    if (isUtf8())
        return {};
    // The name's bytes straight from the text: a LocalPath of the name would read it once more.
    const QByteArray name =
        ReversibleText::toBytes(QStringView(text_).sliced(text_.lastIndexOf(u'/') + 1));
    return NameReading::of(name).mark(name);
}

LocalPath LocalPath::fileName() const
{
    return LocalPath(text_.mid(text_.lastIndexOf(QLatin1Char('/')) + 1));
}

LocalPath LocalPath::folderPart() const
{
    return LocalPath(text_.left(text_.lastIndexOf(QLatin1Char('/')) + 1));
}

LocalPath LocalPath::joined(const LocalPath &name) const
{
    return LocalPath(text_ + QLatin1Char('/') + name.text_);
}

LocalPath LocalPath::child(const LocalPath &name) const
{
    return text_.endsWith(QLatin1Char('/')) ? LocalPath(text_ + name.text_) : joined(name);
}
