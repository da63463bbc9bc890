// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops/FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <optional>

// One file in the freedesktop trash as this program put it there. Paths are exact bytes.
struct TrashEntry
{
    QByteArray originalPath; // where the file was: absolute, its folder free of links
    QByteArray trashedPath;  // where it lies now: $trash/files/NAME
    QByteArray infoPath;     // its info file: $trash/info/NAME.trashinfo
    QByteArray info;         // what that info file says, as written
    FileIdentity identity;   // the file as it lies in the trash
};

// The freedesktop trash, shared with the desktop's own: a file goes to the home trash
// ($XDG_DATA_HOME/Trash) when it lies on the same file system, otherwise to the trash in the
// top folder of its own file system ($topdir/.Trash/$uid where the administrator made a sticky
// $topdir/.Trash, else $topdir/.Trash-$uid). A file never crosses file systems on its way in or
// out, so trashing and restoring are renames. Paths are exact bytes, never decoded.
class Trash
{
public:
    // Whether an entry still is as it was put in the trash.
    enum class EntryState
    {
        Intact,
        Gone,   // its info file or its file left the trash, or another entry took the name
        Changed // its file in the trash is not the one put there, or was changed
    };

    // Moves the entry at `path` (a symbolic link itself, not its target) into the trash. The
    // new entry, or nullopt with the reason in Russian in `reason` and the file where it was.
    static std::optional<TrashEntry> moveToTrash(const QByteArray &path, QString &reason);
    // Gives the file at `path` a second name in the trash, the file staying where it is: once
    // something is renamed over `path`, the old file lives on in the trash alone. Fails, as
    // moveToTrash does, also where the file system has no hard links.
    static std::optional<TrashEntry> linkToTrash(const QByteArray &path, QString &reason);
    // Takes an entry of linkToTrash out of the trash again, when what it made room for did
    // not happen.
    static void discard(const TrashEntry &entry);
    static EntryState stateOf(const TrashEntry &entry);
    // Puts an intact entry's file back at its old path, never replacing anything there, and
    // removes its info file. False with the reason in `reason`, nothing changed, otherwise.
    static bool restore(const TrashEntry &entry, QString &reason);
};
