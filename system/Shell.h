// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops/FileUndo.h"
#include "names/LocalPath.h"

#include <QUrl>
#include <optional>

// The shell services the logic asks for. The real implementation works on the file system,
// the freedesktop trash and the desktop's associations; tests use a scripted one where the
// real service cannot run (program starts, opening with the associated program). Every path
// is acted on by its exact bytes.
class Shell
{
public:
    enum class Operation
    {
        Move = 1,
        Copy = 2,
        Delete = 3,
        Rename = 4
    };

    virtual ~Shell() = default;

    // One file operation, synchronous. Copy and Move put `from` into the folder `to`,
    // keeping its name and replacing an existing file there (which goes to the trash, or is
    // lost only after the user agrees); Delete sends `from` to the trash (`to` unused); Rename
    // gives `from` the full path `to` in the same folder. Failures are shown to the user by
    // the shell itself. Returns how to take the operation back once done, else nullopt.
    virtual std::optional<FileUndo> fileOperation(Operation operation, const LocalPath &from,
                                                  const LocalPath &to) = 0;
    // Takes back an operation, only as long as that can be done as it was, and never
    // replacing a file. A refusal or failure is shown to the user; returns whether it was done.
    virtual bool undo(const FileUndo &step) = 0;
    // Starts `program` with `argument` as its one argument, through no shell.
    virtual bool startProgram(const LocalPath &program, const LocalPath &argument) = 0;
    // Opens a file or folder with the program the desktop associates with it.
    virtual bool openWithAssociated(const LocalPath &path) = 0;
    // Opens a web address in the desktop's browser.
    virtual bool openWebAddress(const QUrl &address) = 0;
};
