#pragma once

#include "platform/QtShell.h"
#include "platform/Shell.h"

#include <QStringList>

class Dialogs;

// A shell for tests: file operations and their undo act on real files through the real shell
// (failures go to `dialogs`), while program starts and openings with the associated program
// are only recorded. Every call is recorded.
class ScriptedShell : public Shell
{
public:
    explicit ScriptedShell(Dialogs &dialogs) : real_(dialogs) {}

    QStringList fileOperations; // "Copy|from|to", "Move|…", "Delete|…", "Rename|…"
    QStringList undos;          // what each undo took back, in words
    QStringList programStarts;  // "program|argument"
    QStringList openedPaths;    // paths of openWithAssociated()
    bool startResult = true;    // what startProgram and openWithAssociated answer

    std::optional<FileUndo> fileOperation(Operation operation, const QString &from,
                                          const QString &to) override;
    bool undo(const FileUndo &step) override;
    bool startProgram(const QString &program, const QString &argument) override;
    bool openWithAssociated(const QString &path) override;

private:
    QtShell real_;
};
