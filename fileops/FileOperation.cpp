// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/FileOperation.h"

#include "fileops/ErrorReason.h"
#include "fileops/FileOperationListener.h"
#include "fileops/RenameNoReplace.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A NUL would cut the path short on its way to the system, so the call would act on
// another file than the one named.
bool holdsNul(const QString &text)
{
    return text.contains(QChar(u'\0'));
}

bool holdsNul(const LocalPath &path)
{
    return holdsNul(path.text());
}

QString invalidName()
{
    return QStringLiteral("недопустимое имя");
}

QString folderNotFound()
{
    return QStringLiteral("папка не найдена");
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    // An inode number is unique only within its device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file at `path` is still the one copied, unchanged since: only then may a move
// remove it.
bool stillTheCopiedFile(const QByteArray &path, const struct stat &copied)
{
    struct stat now;
    // A failed stat counts as changed, so a move does not go on to unlink a path it can no longer
    // examine.
    return ::stat(path.constData(), &now) == 0 && FileIdentity(now) == FileIdentity(copied);
}

} // namespace

// Checks the destination, keeps the file about to be replaced in the trash, and only then copies.
// The trash entry travels in the returned step, which lets undo bring the replaced file back.
std::optional<FileUndo> FileOperation::copy(const LocalPath &from, const LocalPath &folder)
{
    const LocalPath destination = destinationOf(Transfer::Copy, from, folder);
    std::optional<TrashEntry> replaced;
    // An empty destination has already been reported by destinationOf, and keepReplaced has
    // reported or asked, so nothing is said here.
    if (destination.isEmpty() || !keepReplaced(Transfer::Copy, from, folder, destination, replaced))
        return std::nullopt;
    struct stat copied;
    const int error =
        copyWithProgress(from.bytes(), destination.bytes(), Placement::Replace, copied);
    // The source stays where it was, so the step carries a default source identity.
    if (!error)
        return done(FileUndo::Action::Copy, from.bytes(), destination.bytes(), {}, replaced);
    // Without a successful copy no undo step will own this entry, so it is given up here.
    if (replaced)
        Trash::discard(*replaced);
    // A cancelled copy ends without an error message, unlike the other failures.
    if (error == ECANCELED)
        return std::nullopt;
    return transferFailed(Transfer::Copy, from, folder, errorReason(error));
}

std::optional<FileUndo> FileOperation::move(const LocalPath &from, const LocalPath &folder)
{
    const LocalPath destination = destinationOf(Transfer::Move, from, folder);
    std::optional<TrashEntry> replaced;
    if (destination.isEmpty() || !keepReplaced(Transfer::Move, from, folder, destination, replaced))
        return std::nullopt;
    const QByteArray source = from.bytes();
    const QByteArray target = destination.bytes();
    // Must be read before the rename: afterwards the source path no longer names the file.
    const FileIdentity found = FileIdentity::of(source).value_or(FileIdentity());
    // rename replaces an existing target in one step but cannot cross file systems. It then fails
    // with EXDEV, and copying followed by removing the source takes over.
    int error = ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
    QString kept;
    if (error == EXDEV)
        error = moveAcross(source, target, Placement::Replace, kept);
    // Three outcomes follow: no error and empty `kept` is a full move; no error with a reason in
    // `kept` means the copy exists but the source stayed; an error means the transfer failed.
    if (!error && kept.isEmpty())
        return done(FileUndo::Action::Move, source, target, found, replaced);
    if (!error) {
        listener_.report(QStringLiteral("Файл \"%1\" скопирован в \"%2\", но не удалён: %3")
                             .arg(from.shown(), folder.shown(), kept));
        // Recorded as a copy because the source is still in place: undo then only has to take the
        // new file away, not move it back over the source.
        return done(FileUndo::Action::Copy, source, target, {}, replaced);
    }
    if (replaced)
        Trash::discard(*replaced);
    if (error == ECANCELED)
        return std::nullopt;
    return transferFailed(Transfer::Move, from, folder, errorReason(error));
}

std::optional<FileUndo> FileOperation::moveToTrash(const LocalPath &path)
{
    QString reason;
    std::optional<TrashEntry> entry = Trash::moveToTrash(path.bytes(), reason);
    if (!entry) {
        listener_.report(
            QStringLiteral("Не удалось удалить \"%1\" в корзину: %2. Файл оставлен на месте.")
                .arg(path.shown(), reason));
        return std::nullopt;
    }
    FileUndo step;
    step.action = FileUndo::Action::Delete;
    step.from = path.bytes();
    // Into the trash by a rename, which changes nothing of what identifies the file.
    step.source = entry->identity;
    // The entry is moved from here, so its identity has to be read before this line.
    step.trashed = std::move(entry);
    return step;
}

// Accepts only a new name within the same folder. The text checks come first, so a malformed name
// is refused before the file system is touched.
std::optional<FileUndo> FileOperation::rename(const LocalPath &from, const LocalPath &to)
{
    const QString folder = from.folderPart().text();
    if (holdsNul(from))
        return renameFailed(from, to, invalidName());
    if (!to.text().startsWith(folder))
        return renameFailed(from, to, QStringLiteral("новое имя должно быть в той же папке"));
    // Relies on the folder part ending in its slash: with "/a/old.txt" the folder is "/a/", and
    // "/a/new.txt" leaves "new.txt". Any slash left over would lead into another folder.
    const QString name = to.text().mid(folder.size());
    if (name.contains('/'))
        return renameFailed(from, to, QStringLiteral("имя не может содержать \"/\""));
    // Only the name needs this check, since the folder prefix comes from `from`, which was already
    // found free of NUL.
    if (holdsNul(name))
        return renameFailed(from, to, QStringLiteral("имя не может содержать нулевой символ"));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return renameFailed(from, to, invalidName());

    const QByteArray source = from.bytes();
    const QByteArray target = to.bytes();
    struct stat status;
    // lstat looks at the entry itself, so a symbolic link can be renamed even when its target is
    // gone.
    if (::lstat(source.constData(), &status) != 0)
        return renameFailed(from, to, errorReason(errno));
    const FileIdentity found(status);
    // `status` is reused here, which is why `found` was built first. A dangling link at the new
    // name also counts as taken.
    if (::lstat(target.constData(), &status) == 0)
        return renameFailed(from, to, errorReason(EEXIST));
    if (const int error = renameNoReplace(source, target))
        return renameFailed(from, to, errorReason(error));
    return done(FileUndo::Action::Rename, source, target, found, std::nullopt);
}

// Takes a step back in two stages: the action itself is reversed, then a file it had replaced is
// restored to the freed place. The result is true only when both succeed.
bool FileOperation::undo(const FileUndo &step)
{
    // Asked before anything is touched, so a refused undo leaves the files as they are.
    if (const QString refusal = step.refusal(); !refusal.isEmpty()) {
        listener_.report(QStringLiteral("Нельзя отменить %1: %2.").arg(step.what(), refusal));
        return false;
    }
    QString reason;
    bool undone = false;
    switch (step.action) {
    case FileUndo::Action::Copy:
        // The copy goes to the trash instead of being deleted outright.
        undone = Trash::moveToTrash(step.to, reason).has_value();
        break;
    case FileUndo::Action::Move:
    case FileUndo::Action::Rename: {
        // The paths are swapped: the file travels from where the step put it back to where it came
        // from.
        int error = renameNoReplace(step.to, step.from);
        QString kept;
        if (error == EXDEV)
            error = moveAcross(step.to, step.from, Placement::NeverReplace, kept);
        if (!kept.isEmpty()) {
            listener_.report(QStringLiteral("Файл \"%1\" возвращён в \"%2\", но не удалён: %3")
                                 .arg(LocalPath::fromBytes(step.to).shown(),
                                      LocalPath::fromBytes(step.from).shown(), kept));
        }
        // Returns before the replaced file is restored, since its place has not been freed.
        if (error == ECANCELED)
            return false;
        undone = error == 0;
        reason = errorReason(error);
        break;
    }
    case FileUndo::Action::Delete:
        // Dereferencing is valid because moveToTrash builds Delete steps only with an entry
        // present.
        undone = Trash::restore(*step.trashed, reason);
        break;
    }
    // The file a copy or move replaced comes back once the new one has left its place.
    if (undone && step.action != FileUndo::Action::Delete && step.trashed)
        undone = Trash::restore(*step.trashed, reason);
    if (!undone)
        listener_.report(QStringLiteral("Не удалось отменить %1: %2.").arg(step.what(), reason));
    return undone;
}

// Returns the full target path, or an empty path once a refusal has been reported. Callers test
// only for emptiness.
LocalPath FileOperation::destinationOf(Transfer transfer, const LocalPath &from,
                                       const LocalPath &folder)
{
    if (holdsNul(from) || holdsNul(folder)) {
        transferFailed(transfer, from, folder, invalidName());
        return {};
    }
    struct stat source;
    // stat follows links, so a link to a regular file is accepted and judged by what it points to.
    if (::stat(from.bytes().constData(), &source) != 0) {
        transferFailed(transfer, from, folder, errorReason(errno));
        return {};
    }
    if (S_ISDIR(source.st_mode)) {
        transferFailed(transfer, from, folder, errorReason(EISDIR));
        return {};
    }
    // Pipes, sockets and devices are turned away here, as they have no fixed content to copy.
    if (!S_ISREG(source.st_mode)) {
        transferFailed(transfer, from, folder, QStringLiteral("это не обычный файл"));
        return {};
    }
    struct stat target;
    if (::stat(folder.bytes().constData(), &target) != 0) {
        // For the destination these two codes mean the folder is missing; errorReason would word
        // ENOENT as a missing file.
        transferFailed(transfer, from, folder,
                       errno == ENOENT || errno == ENOTDIR ? folderNotFound() : errorReason(errno));
        return {};
    }
    if (!S_ISDIR(target.st_mode)) {
        transferFailed(transfer, from, folder, folderNotFound());
        return {};
    }

    const LocalPath destination = folder.child(from.fileName());
    // A failed stat is taken as a free name and passes. `target` now describes the file inside the
    // folder, no longer the folder.
    if (::stat(destination.bytes().constData(), &target) == 0) {
        // The folder is the file's own (or a link to it), or holds a hard link of it: the
        // file would replace itself.
        if (sameFile(source, target)) {
            transferFailed(
                transfer, from, folder,
                QStringLiteral("исходный и конечный файл совпадают, ничего не изменено"));
            return {};
        }
        if (S_ISDIR(target.st_mode)) {
            transferFailed(transfer, from, folder,
                           QStringLiteral("в папке уже есть папка с таким именем"));
            return {};
        }
    }
    return destination;
}

// Returns true when the transfer may go on. `replaced` is filled only if the old file got a trash
// entry; it stays empty when there was nothing to replace or the user accepted losing the file.
bool FileOperation::keepReplaced(Transfer transfer, const LocalPath &from, const LocalPath &folder,
                                 const LocalPath &destination, std::optional<TrashEntry> &replaced)
{
    const QByteArray target = destination.bytes();
    struct stat status;
    // Unlike the stat in destinationOf, lstat also finds a dangling link, which is an entry the
    // transfer would replace.
    if (::lstat(target.constData(), &status) != 0)
        return true; // nothing to replace
    // A folder that takes no changes refuses the transfer in any case: saying so is better
    // than asking about the trash first.
    if (::access(folder.bytes().constData(), W_OK) != 0) {
        transferFailed(transfer, from, folder, errorReason(errno));
        return false;
    }
    QString reason;
    replaced = Trash::linkToTrash(target, reason);
    // The question is asked only when no trash entry could be made; declining it stops the
    // transfer.
    return replaced || listener_.confirm(QStringLiteral("Заменяемый файл \"%1\" не удастся "
                                                        "положить в корзину: %2. Заменить его "
                                                        "безвозвратно?")
                                             .arg(destination.shown(), reason));
}

int FileOperation::copyWithProgress(const QByteArray &from, const QByteArray &destination,
                                    Placement placement, struct stat &copied)
{
    struct stat status;
    // A size of 0 is announced when stat fails; the copy still runs and returns its own error.
    listener_.copyStarted(LocalPath::fromBytes(from).shown(),
                          ::stat(from.constData(), &status) == 0 ? status.st_size : 0);
    // The listener's answer to each progress call is handed back to the copy routine.
    const int error = replacingCopy(from, destination, placement, copied,
                                    [this](qint64 done) { return listener_.copyProgress(done); });
    // Called on success and failure alike, so each copyStarted is matched before a caller reports
    // an error.
    listener_.copyFinished();
    return error;
}

// Copies, then removes the source. It returns 0 as soon as the copy stands, even if the source
// could not be removed; `kept` then holds the reason, so callers must look at both.
int FileOperation::moveAcross(const QByteArray &from, const QByteArray &destination,
                              Placement placement, QString &kept)
{
    struct stat copied;
    if (const int error = copyWithProgress(from, destination, placement, copied))
        return error;
    // Checked after the copy: a source edited meanwhile holds content the copy may lack, so it is
    // kept.
    if (!stillTheCopiedFile(from, copied))
        kept = QStringLiteral("он изменился во время копирования");
    else if (::unlink(from.constData()) != 0)
        kept = errorReason(errno);
    return 0;
}

FileUndo FileOperation::done(FileUndo::Action action, const QByteArray &from, const QByteArray &to,
                             const FileIdentity &source, std::optional<TrashEntry> replaced)
{
    FileUndo step;
    step.action = action;
    step.from = from;
    step.to = to;
    // Read from disk, so this must run after the operation has put the file at `to`. If nothing is
    // found there, the identity stays at its defaults.
    step.identity = FileIdentity::of(to).value_or(FileIdentity());
    step.source = source;
    step.trashed = std::move(replaced);
    return step;
}

// Returns nullopt so that a caller can report and give up in one return statement; destinationOf
// ignores the value and returns an empty path.
std::nullopt_t FileOperation::transferFailed(Transfer transfer, const LocalPath &from,
                                             const LocalPath &folder, const QString &reason)
{
    const QString message = transfer == Transfer::Copy
                                ? QStringLiteral("Не удалось скопировать \"%1\" в \"%2\": %3")
                                : QStringLiteral("Не удалось переместить \"%1\" в \"%2\": %3");
    // The three texts go into one arg call because chained calls would also substitute a "%2"
    // occurring inside a file name.
    listener_.report(message.arg(from.shown(), folder.shown(), reason));
    return std::nullopt;
}

// The rename counterpart of transferFailed, naming the full old and new paths.
std::nullopt_t FileOperation::renameFailed(const LocalPath &from, const LocalPath &to,
                                           const QString &reason)
{
    listener_.report(QStringLiteral("Не удалось переименовать \"%1\" в \"%2\": %3")
                         .arg(from.shown(), to.shown(), reason));
    return std::nullopt;
}
