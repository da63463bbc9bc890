// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtShell.h"

#include "system/DetachedStart.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// The file URL of `path`, percent-encoded from its bytes so a name that is not UTF-8 reaches
// the opener exactly; "//" (a file in the root folder) becomes one "/".
QUrl fileUrl(const LocalPath &path)
{
    QByteArray bytes = path.bytes();
    while (bytes.contains("//"))
        bytes.replace("//", "/");
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(QString::fromLatin1(bytes.toPercentEncoding("/")), QUrl::TolerantMode);
    return url;
}

} // namespace

std::optional<FileUndo> QtShell::fileOperation(Operation operation, const LocalPath &from,
                                               const LocalPath &to)
{
    switch (operation) {
    case Operation::Copy:
        return operation_.copy(from, to);
    case Operation::Move:
        return operation_.move(from, to);
    case Operation::Delete:
        return operation_.moveToTrash(from);
    case Operation::Rename:
        return operation_.rename(from, to);
    }
    return std::nullopt;
}

bool QtShell::undo(const FileUndo &step)
{
    return operation_.undo(step);
}

bool QtShell::startProgram(const LocalPath &program, const LocalPath &argument)
{
    // An argument list, not a command line: no shell sees either path, and the argument
    // arrives as given, byte for byte, also when it starts with '-'.
    return startDetached(program.bytes(), argument.bytes());
}

bool QtShell::openWithAssociated(const LocalPath &path)
{
    return QDesktopServices::openUrl(fileUrl(path));
}

bool QtShell::openWebAddress(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}
