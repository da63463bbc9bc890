// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops/FileUndo.h"
#include "fileops/ReplacingCopy.h"
#include "names/LocalPath.h"

#include <QString>
#include <optional>

class FileOperationListener;

// The four file operations on real files, and their undo, made so that no failure, refusal or
// cancel ever loses data the user did not ask to lose: a file that a copy or move replaces
// goes to the trash first (where no trash takes it, it is lost only after the listener says
// yes), and the new file is swapped in only as a complete, synced copy; a move removes its
// source only once the copy is in place; a delete goes to the trash; a rename and an undo
// never replace anything. Each operation returns, when done, how to take it back, and
// otherwise nullopt after telling the listener why not (a cancel is not reported: the user
// asked for it). Files are found by their paths' exact bytes; the reports show the paths as
// people read them.
class FileOperation
{
public:
    explicit FileOperation(FileOperationListener &listener) : listener_(listener) {}

    // Copy and move put `from` into `folder` under its own name, replacing a file there.
    std::optional<FileUndo> copy(const LocalPath &from, const LocalPath &folder);
    // A move that could copy its file but not remove the source reports that and returns the
    // undo of the copy it made.
    std::optional<FileUndo> move(const LocalPath &from, const LocalPath &folder);
    // Sends `path` to the freedesktop trash; where no trash takes it, it stays.
    std::optional<FileUndo> moveToTrash(const LocalPath &path);
    // Gives `from` the path `to`, which must name a new entry in the same folder.
    std::optional<FileUndo> rename(const LocalPath &from, const LocalPath &to);
    // Takes back `step`: a copy goes to the trash, a moved or renamed file back to where it
    // was, a deleted one back from the trash, and a file that a copy or move replaced back to
    // its place. When it can no longer be done as it was, nothing changes; that, or a failure,
    // is told to the listener and the result is false.
    bool undo(const FileUndo &step);

private:
    enum class Transfer
    {
        Copy,
        Move
    };

    // The destination path of a copy or move, or empty after reporting why there is none.
    LocalPath destinationOf(Transfer transfer, const LocalPath &from, const LocalPath &folder);
    // Keeps the file a transfer is about to replace at `destination` in the trash, leaving
    // it in place until the new one takes over. False when the transfer must stop.
    bool keepReplaced(Transfer transfer, const LocalPath &from, const LocalPath &folder,
                      const LocalPath &destination, std::optional<TrashEntry> &replaced);
    // The copy with its progress; 0, ECANCELED or the errno of the failure.
    int copyWithProgress(const QByteArray &from, const QByteArray &destination, Placement placement,
                         struct stat &copied);
    // Moves `from` to `destination` on another file system: a copy, then the removal of `from`
    // once it is still the file copied. 0, ECANCELED or the errno of a failed copy; `kept`
    // says why `from` stayed although the copy is in place.
    int moveAcross(const QByteArray &from, const QByteArray &destination, Placement placement,
                   QString &kept);
    // The undo of an action that found the file `source` at `from` and left the file `to`,
    // `replaced` now in the trash.
    static FileUndo done(FileUndo::Action action, const QByteArray &from, const QByteArray &to,
                         const FileIdentity &source, std::optional<TrashEntry> replaced);
    std::nullopt_t transferFailed(Transfer transfer, const LocalPath &from, const LocalPath &folder,
                                  const QString &reason);
    std::nullopt_t renameFailed(const LocalPath &from, const LocalPath &to, const QString &reason);

    FileOperationListener &listener_;
};
