/*
 * Turns a path's bytes into reversible text and back, so that a name in an unknown encoding
 * survives being handled as a string. Paths are cut and joined on that text, while what people
 * read comes from NameReading and can't be turned back into the path.
 */
#include "platform/LocalPath.h"

#include "platform/NameReading.h"
#include "platform/ReversibleText.h"

#include <QStringList>

LocalPath LocalPath::fromBytes(QByteArrayView bytes)
{
    return LocalPath(ReversibleText::fromBytes(bytes));
}

QByteArray LocalPath::bytes() const
{
    return ReversibleText::toBytes(text_);
}

bool LocalPath::isUtf8() const
{
    return !ReversibleText::holdsRawBytes(text_);
}

QString LocalPath::shown() const
{
    if (isUtf8())
        return text_;
    // A "/" is never part of a name's bytes, so each name is read on its own: a folder
    // made on Windows may hold files named on Linux.
    QStringList names = text_.split(QLatin1Char('/'));
    for (QString &name : names) {
        if (ReversibleText::holdsRawBytes(name))
            name = NameReading::of(ReversibleText::toBytes(name)).text;
    }
    return names.join(QLatin1Char('/'));
}

QString LocalPath::mark() const
{
    if (isUtf8())
        return {};
    // Only the last name is marked: when just a folder above it is not UTF-8, the reading is Utf8
    // and the mark is empty.
    const QByteArray name = fileName().bytes();
    return NameReading::of(name).mark(name);
}

LocalPath LocalPath::fileName() const
{
    // Without a "/" lastIndexOf gives -1, so the whole text is the name; "/a/" gives an empty one.
    return LocalPath(text_.mid(text_.lastIndexOf(QLatin1Char('/')) + 1));
}

LocalPath LocalPath::folderPart() const
{
    // Keeps the final "/": "/a/b" gives "/a/", and a bare "b" gives an empty path.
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
