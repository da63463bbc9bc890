// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops/FileIdentity.h"
#include "fileops/Trash.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A file action that was done, and what it takes to take it back: the paths it worked on,
// the file it left and the file it sent to the trash. Paths are exact bytes.
struct FileUndo
{
    enum class Action
    {
        Copy,
        Move,
        Delete,
        Rename
    };

    Action action = Action::Copy;
    QByteArray from;       // the file acted on, where it was
    QByteArray to;         // copy and move: the new file; rename: the new path
    FileIdentity identity; // copy, move and rename: the file at `to` right after the action
    FileIdentity source;   // move, rename and delete: the file at `from` as the action found it
    // Delete: the deleted file; copy and move: the file they replaced at `to`, when it could
    // be kept.
    std::optional<TrashEntry> trashed;

    // The action in words, as in: копирование "/list/a.htm" в "/dest".
    QString what() const;
    // Why the action can no longer be taken back as it was (a file changed or gone since,
    // the old place taken), in words; empty when it can.
    QString refusal() const;
};
