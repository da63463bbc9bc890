#include "support/ScriptedShell.h"

namespace {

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
    return QString::number(int(operation));
}

} // namespace

std::optional<FileUndo> ScriptedShell::fileOperation(Operation operation, const QString &from,
                                                     const QString &to)
{
    fileOperations << operationName(operation) + '|' + from + '|' + to;
    return real_.fileOperation(operation, from, to);
}

bool ScriptedShell::undo(const FileUndo &step)
{
    undos << step.what();
    return real_.undo(step);
}

bool ScriptedShell::startProgram(const QString &program, const QString &argument)
{
    programStarts << program + '|' + argument;
    return startResult;
}

bool ScriptedShell::openWithAssociated(const QString &path)
{
    openedPaths << path;
    return startResult;
}
