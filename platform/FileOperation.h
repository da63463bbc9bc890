#pragma once

#include <QString>

struct stat;
class FileOperationListener;

// The four file operations on real files, made so that no failure, refusal or cancel ever
// loses data the user did not ask to lose: a replaced file is swapped in only as a complete,
// synced copy; a move removes its source only once the copy is in place; a delete goes to
// the trash; a rename never replaces an entry. Each returns true when done, and false after
// telling the listener why not (a cancelled copy is not reported: the user asked for it).
class FileOperation
{
public:
    explicit FileOperation(FileOperationListener &listener) : listener_(listener) {}

    // Copy and move put `from` into `folder` under its own name, replacing a file there.
    bool copy(const QString &from, const QString &folder);
    bool move(const QString &from, const QString &folder);
    // Sends `path` to the freedesktop trash; where no trash takes it, it stays.
    bool moveToTrash(const QString &path);
    // Gives `from` the path `to`, which must name a new entry in the same folder.
    bool rename(const QString &from, const QString &to);

private:
    enum class Transfer
    {
        Copy,
        Move
    };

    // The destination path of a copy or move, or empty after reporting why there is none.
    QString destinationOf(Transfer transfer, const QString &from, const QString &folder);
    // The copy with its progress; 0, ECANCELED or the errno of the failure.
    int copyReplacing(const QString &from, const QString &destination, struct stat &copied);
    bool transferFailed(Transfer transfer, const QString &from, const QString &folder,
                        const QString &reason);
    bool renameFailed(const QString &from, const QString &to, const QString &reason);

    FileOperationListener &listener_;
};
