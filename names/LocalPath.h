// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QUrl;

// A path or a file name of the local file system, exactly as its bytes: the way every file
// name travels through the program, from the folder listing to the shell's operations. It
// holds the reversible text of the bytes (see ReversibleText) and, only when they are not
// UTF-8, the text they are shown as; so a UTF-8 path (nearly every path) costs what its
// QString costs. It gives the three forms a path is needed in: bytes() for the system,
// text() where the program keeps a path as a string (the settings store, the shared state),
// shown() for people.
//
// Its text never goes to a Qt file API (QFile, QFileInfo, QDir, QUrl::fromLocalFile, ...):
// they encode it to UTF-8 and so lose every byte that is not UTF-8. Such code gets bytes().
class LocalPath
{
public:
    LocalPath() = default;
    // The path whose reversible text is `text`: one kept by the program, or one a person
    // typed, which then names its UTF-8 bytes.
    explicit LocalPath(QString text);
    static LocalPath fromBytes(QByteArrayView bytes);
    // The exact bytes `url`'s path encodes. QUrl::toLocalFile would decode them as UTF-8 and
    // so lose a name that is not.
    static QByteArray urlPathBytes(const QUrl &url);
    // The folder part of a path given as bytes; "/" for a name right under the root.
    static QByteArray folderBytes(const QByteArray &path);

    const QString &text() const { return text_; }
    QByteArray bytes() const;
    bool isEmpty() const { return text_.isEmpty(); }
    // Whether the bytes are valid UTF-8, so that the text is their plain characters.
    bool isUtf8() const { return shown_.isNull(); }
    // What a person reads: each name of the path as NameReading reads it.
    QString shown() const { return isUtf8() ? text_ : shown_; }
    // For the last name of the path: empty when it is UTF-8, else NameReading's mark.
    QString mark() const;

    // The text after the last "/" (all of it without one).
    LocalPath fileName() const;
    // The text up to and including the last "/" ("/web/page.htm" gives "/web/").
    LocalPath folderPart() const;
    // This path, "/" and `name`, unchecked: a file in the root folder "/" is "//name",
    // which Linux accepts.
    LocalPath joined(const LocalPath &name) const;
    // `name` inside this folder, with no second "/" when this path ends in one.
    LocalPath child(const LocalPath &name) const;

    bool operator==(const LocalPath &other) const { return text_ == other.text_; }

private:
    QString text_;
    QString shown_; // null while the path is UTF-8
};
