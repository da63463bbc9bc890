// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

class QObject;

// Reads a page or member of an EPUB book or a CHM help file through listar-book, a process
// of its own for each answer, so that a damaged or hostile file can end that process but not
// the program. The process reads the file on its standard input, opened here; it may use a
// limited time and memory, write no file, and hand back a limited answer.
namespace BookReader {

enum class Failure
{
    None,
    Damaged,   // not a readable book or help file
    Missing,   // no such member in it
    TooBig,    // the member or the answer is larger than is shown
    TooSlow,   // not read within the time allowed
    Failed,    // the process broke off (out of memory, a crash) or could not start
    NotOpened, // the file itself could not be opened
};

struct Answer
{
    Failure failure = Failure::None;
    QHash<QByteArray, QByteArray> fields; // the answer's "name value" lines
    QByteArray content;
};

enum class Kind
{
    Epub,
    Chm,
};

using Done = std::function<void(const Answer &)>;

// Reads the page the file at `path` opens on: a book's whole page, or a help file's start
// page as readMember gives it, with the field "start", its path (as written in a URL). `done` is called once, later, unless
// `context` is destroyed first, which also ends the process.
void open(const QByteArray &path, Kind kind, QObject *context, Done done);
// Reads the member at `member` (its path within the file) the same way; a help file's answer
// has the field "codepage" when the file says what its pages are written in.
void readMember(const QByteArray &path, Kind kind, const QByteArray &member, QObject *context,
                Done done);

// Where listar-book is: installed beside the web module, or beside the program in a build.
QString program();

} // namespace BookReader
