// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedShell.h"

namespace {

// Records requests as text and then answers them. File operations go on to the real shell, whose
// result is returned, while program starts and openings answer startResult, so a test can simulate
// their failure by setting it to false. Undo is forwarded without a record.
QString operationName(Shell::Operation operation)
{
    switch (operation) {
    case Shell::Operation::Move:
        return QStringLiteral("Move");
    case Shell::Operation::Copy:
        return QStringLiteral("Copy");
    case Shell::Operation::Delete:
        return QStringLiteral("Delete");
    case Shell::Operation::Rename:
        return QStringLiteral("Rename");
    }
    // Reached only for a value outside the named operations, which is then recorded by its number.
    return QString::number(int(operation));
}

} // namespace

std::optional<FileUndo> ScriptedShell::fileOperation(Operation operation, const LocalPath &from,
                                                     const LocalPath &to)
{
    // Recorded before the call, so a failed operation is listed too.
    fileOperations << operationName(operation) + '|' + from.text() + '|' + to.text();
    return real_.fileOperation(operation, from, to);
}

bool ScriptedShell::undo(const FileUndo &step)
{
    return real_.undo(step);
}

bool ScriptedShell::startProgram(const LocalPath &program, const LocalPath &argument)
{
    programStarts << program.text() + '|' + argument.text();
    return startResult;
}

bool ScriptedShell::openWithAssociated(const LocalPath &path)
{
    openedPaths << path.text();
    return startResult;
}

bool ScriptedShell::openWebAddress(const QUrl &address)
{
    webAddresses << address;
    return startResult;
}
