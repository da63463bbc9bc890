// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops/FileOperation.h"
#include "system/Shell.h"
#include "ui/QtFileOperationListener.h"

class Dialogs;

// The shell services on Linux: file operations on the real file system and the freedesktop
// trash, their failures shown through `dialogs`; programs started without a shell; files
// and web addresses opened by the desktop's associations.
class QtShell : public Shell
{
public:
    explicit QtShell(Dialogs &dialogs) : listener_(dialogs), operation_(listener_) {}

    std::optional<FileUndo> fileOperation(Operation operation, const LocalPath &from,
                                          const LocalPath &to) override;
    bool undo(const FileUndo &step) override;
    bool startProgram(const LocalPath &program, const LocalPath &argument) override;
    bool openWithAssociated(const LocalPath &path) override;
    bool openWebAddress(const QUrl &address) override;

private:
    QtFileOperationListener listener_;
    FileOperation operation_;
};
