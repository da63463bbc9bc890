#include "platform/FileOperation.h"

#include "platform/ErrorReason.h"
#include "platform/FileOperationListener.h"
#include "platform/ReplacingCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A NUL would cut the path short on its way to the system, so the call would act on
// another file than the one named.
bool holdsNul(const LocalPath &path)
{
    return path.text().contains(QChar(u'\0'));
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
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file at `path` is still the one copied, unchanged since: only then may a move
// remove it.
bool stillTheCopiedFile(const QByteArray &path, const struct stat &copied)
{
    struct stat now;
    return ::stat(path.constData(), &now) == 0 && sameFile(now, copied) &&
           now.st_size == copied.st_size && now.st_mtim.tv_sec == copied.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == copied.st_mtim.tv_nsec;
}

// Whether the home trash exists or could be made. QFile::moveToTrash falls back to the home
// trash when the file's own file system has none, and when that cannot be made either it
// takes the current folder for the trash, hiding the file somewhere the user never looks.
bool homeTrashReady()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString trash = dataHome + QStringLiteral("/Trash");
    if (!dataHome.isEmpty() && QDir().mkpath(dataHome))
        QDir().mkdir(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return !dataHome.isEmpty() && QFileInfo(trash).isDir();
}

// Renames only when `to` names no entry, also one created after the caller looked. File
// systems without an exclusive rename get a hard link and the unlink of the old name.
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    if (::unlink(from.constData()) != 0) {
        const int error = errno;
        ::unlink(to.constData()); // the file keeps its old name, as before
        return error;
    }
    return 0;
}

} // namespace

bool FileOperation::copy(const LocalPath &from, const LocalPath &folder)
{
    const LocalPath destination = destinationOf(Transfer::Copy, from, folder);
    if (destination.isEmpty())
        return false;
    struct stat copied;
    const int error = copyReplacing(from, destination, copied);
    if (error == ECANCELED)
        return false;
    if (error)
        return transferFailed(Transfer::Copy, from, folder, errorReason(error));
    return true;
}

bool FileOperation::move(const LocalPath &from, const LocalPath &folder)
{
    const LocalPath destination = destinationOf(Transfer::Move, from, folder);
    if (destination.isEmpty())
        return false;
    const QByteArray source = from.bytes();
    if (::rename(source.constData(), destination.bytes().constData()) == 0)
        return true;
    if (errno != EXDEV)
        return transferFailed(Transfer::Move, from, folder, errorReason(errno));

    struct stat copied;
    const int error = copyReplacing(from, destination, copied);
    if (error == ECANCELED)
        return false;
    if (error)
        return transferFailed(Transfer::Move, from, folder, errorReason(error));
    const QString kept = QStringLiteral("Файл \"%1\" скопирован в \"%2\", но не удалён: %3");
    if (!stillTheCopiedFile(source, copied)) {
        listener_.report(kept.arg(from.shown(), folder.shown(),
                                  QStringLiteral("он изменился во время копирования")));
        return false;
    }
    if (::unlink(source.constData()) != 0) {
        listener_.report(kept.arg(from.shown(), folder.shown(), errorReason(errno)));
        return false;
    }
    return true;
}

bool FileOperation::moveToTrash(const LocalPath &path)
{
    const QString failed =
        QStringLiteral("Не удалось удалить \"%1\" в корзину: %2. Файл оставлен на месте.");
    if (holdsNul(path)) {
        listener_.report(failed.arg(path.shown(), invalidName()));
        return false;
    }
    struct stat status;
    if (::lstat(path.bytes().constData(), &status) != 0) {
        listener_.report(failed.arg(path.shown(), errorReason(errno)));
        return false;
    }
    // QFile takes the path as text and writes it in UTF-8: for any other name it would look
    // for another file, maybe one that exists.
    if (!path.isUtf8()) {
        listener_.report(failed.arg(
            path.shown(), QStringLiteral("имя не в UTF-8 (после переименования файл можно "
                                         "будет удалить в корзину)")));
        return false;
    }
    if (!homeTrashReady()) {
        listener_.report(failed.arg(path.shown(), QStringLiteral("корзина недоступна")));
        return false;
    }
    QFile file(path.text());
    if (file.moveToTrash())
        return true;
    // The trash does not tell why; a folder that forbids taking the file out is the one
    // cause the user can act on, so it is named when it applies.
    const bool folderWritable = ::access(path.folderPart().bytes().constData(), W_OK) == 0;
    listener_.report(failed.arg(path.shown(), folderWritable ? QStringLiteral("корзина недоступна")
                                                             : errorReason(errno)));
    return false;
}

bool FileOperation::rename(const LocalPath &from, const LocalPath &to)
{
    const QString folder = from.folderPart().text();
    if (holdsNul(from))
        return renameFailed(from, to, invalidName());
    if (!to.text().startsWith(folder))
        return renameFailed(from, to, QStringLiteral("новое имя должно быть в той же папке"));
    const QString name = to.text().mid(folder.size());
    if (name.contains('/'))
        return renameFailed(from, to, QStringLiteral("имя не может содержать \"/\""));
    if (holdsNul(LocalPath(name)))
        return renameFailed(from, to, QStringLiteral("имя не может содержать нулевой символ"));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return renameFailed(from, to, invalidName());

    const QByteArray source = from.bytes();
    const QByteArray target = to.bytes();
    struct stat status;
    if (::lstat(source.constData(), &status) != 0)
        return renameFailed(from, to, errorReason(errno));
    if (::lstat(target.constData(), &status) == 0)
        return renameFailed(from, to, errorReason(EEXIST));
    if (const int error = renameNoReplace(source, target))
        return renameFailed(from, to, errorReason(error));
    return true;
}

LocalPath FileOperation::destinationOf(Transfer transfer, const LocalPath &from,
                                       const LocalPath &folder)
{
    if (holdsNul(from) || holdsNul(folder)) {
        transferFailed(transfer, from, folder, invalidName());
        return {};
    }
    struct stat source;
    if (::stat(from.bytes().constData(), &source) != 0) {
        transferFailed(transfer, from, folder, errorReason(errno));
        return {};
    }
    if (S_ISDIR(source.st_mode)) {
        transferFailed(transfer, from, folder, errorReason(EISDIR));
        return {};
    }
    if (!S_ISREG(source.st_mode)) {
        transferFailed(transfer, from, folder, QStringLiteral("это не обычный файл"));
        return {};
    }
    struct stat target;
    if (::stat(folder.bytes().constData(), &target) != 0) {
        transferFailed(transfer, from, folder,
                       errno == ENOENT || errno == ENOTDIR ? folderNotFound() : errorReason(errno));
        return {};
    }
    if (!S_ISDIR(target.st_mode)) {
        transferFailed(transfer, from, folder, folderNotFound());
        return {};
    }

    const LocalPath destination = folder.child(from.fileName());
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

int FileOperation::copyReplacing(const LocalPath &from, const LocalPath &destination,
                                 struct stat &copied)
{
    const QByteArray source = from.bytes();
    struct stat status;
    listener_.copyStarted(from.shown(),
                          ::stat(source.constData(), &status) == 0 ? status.st_size : 0);
    const int error = replacingCopy(source, destination.bytes(), copied,
                                    [this](qint64 done) { return listener_.copyProgress(done); });
    listener_.copyFinished();
    return error;
}

bool FileOperation::transferFailed(Transfer transfer, const LocalPath &from,
                                   const LocalPath &folder, const QString &reason)
{
    const QString message = transfer == Transfer::Copy
                                ? QStringLiteral("Не удалось скопировать \"%1\" в \"%2\": %3")
                                : QStringLiteral("Не удалось переместить \"%1\" в \"%2\": %3");
    listener_.report(message.arg(from.shown(), folder.shown(), reason));
    return false;
}

bool FileOperation::renameFailed(const LocalPath &from, const LocalPath &to, const QString &reason)
{
    listener_.report(QStringLiteral("Не удалось переименовать \"%1\" в \"%2\": %3")
                         .arg(from.shown(), to.shown(), reason));
    return false;
}
