// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/Shell.h"
#include "ui/QtShell.h"

#include <QStringList>

class Dialogs;

// A shell for tests: file operations and their undo act on real files through the real shell
// (failures go to `dialogs`), while program starts and openings with the associated program
// or the desktop's browser are only recorded; the file operations are recorded too. Each path is
// recorded as its text (LocalPath::text()).
class ScriptedShell : public Shell
{
public:
    explicit ScriptedShell(Dialogs &dialogs) : real_(dialogs) {}

    QStringList fileOperations; // "Copy|from|to", "Move|…", "Delete|…", "Rename|…"
    QStringList programStarts;  // "program|argument"
    QStringList openedPaths;    // paths of openWithAssociated()
    QList<QUrl> webAddresses;   // addresses of openWebAddress()
    bool startResult = true;    // what startProgram, openWithAssociated and openWebAddress answer

    std::optional<FileUndo> fileOperation(Operation operation, const LocalPath &from,
                                          const LocalPath &to) override;
    bool undo(const FileUndo &step) override;
    bool startProgram(const LocalPath &program, const LocalPath &argument) override;
    bool openWithAssociated(const LocalPath &path) override;
    bool openWebAddress(const QUrl &address) override;

private:
    QtShell real_;
};
