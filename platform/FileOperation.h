#pragma once

#include "platform/LocalPath.h"

#include <QString>

struct stat;
class FileOperationListener;

// The four file operations on real files, made so that no failure, refusal or cancel ever
// loses data the user did not ask to lose: a replaced file is swapped in only as a complete,
// synced copy; a move removes its source only once the copy is in place; a delete goes to
// the trash; a rename never replaces an entry. Each returns true when done, and false after
// telling the listener why not (a cancelled copy is not reported: the user asked for it).
// Files are found by their paths' exact bytes; the reports show the paths as people read them.
class FileOperation
{
public:
    explicit FileOperation(FileOperationListener &listener) : listener_(listener) {}

    // Copy and move put `from` into `folder` under its own name, replacing a file there.
    bool copy(const LocalPath &from, const LocalPath &folder);
    bool move(const LocalPath &from, const LocalPath &folder);
    // Sends `path` to the freedesktop trash; where no trash takes it, it stays.
    bool moveToTrash(const LocalPath &path);
    // Gives `from` the path `to`, which must name a new entry in the same folder.
    bool rename(const LocalPath &from, const LocalPath &to);

private:
    enum class Transfer
    {
        Copy,
        Move
    };

    // The destination path of a copy or move, or empty after reporting why there is none.
    LocalPath destinationOf(Transfer transfer, const LocalPath &from, const LocalPath &folder);
    // The copy with its progress; 0, ECANCELED or the errno of the failure.
    int copyReplacing(const LocalPath &from, const LocalPath &destination, struct stat &copied);
    bool transferFailed(Transfer transfer, const LocalPath &from, const LocalPath &folder,
                        const QString &reason);
    bool renameFailed(const LocalPath &from, const LocalPath &to, const QString &reason);

    FileOperationListener &listener_;
};
