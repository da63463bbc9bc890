#include "platform/QtShell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

std::optional<FileUndo> QtShell::fileOperation(Operation operation, const QString &from,
                                               const QString &to)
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

bool QtShell::startProgram(const QString &program, const QString &argument)
{
    // An argument list, not a command line: no shell sees either path, and the argument
    // arrives as given, also when it starts with '-'.
    return QProcess::startDetached(program, {argument});
}

bool QtShell::openWithAssociated(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
