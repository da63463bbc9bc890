// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/Trash.h"

#include "fileops/ErrorReason.h"
#include "fileops/RenameNoReplace.h"
#include "names/LocalPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest name a file gets in the trash, so that its info file's name, ".trashinfo"
// added, still fits the file system.
constexpr qsizetype LongestName = NAME_MAX - 10;
// The longest ending kept as an extension when a name gets a number.
constexpr qsizetype LongestExtension = 16;
constexpr int NameAttempts = 1000;

enum class Way
{
    Move,
    Link
};

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QByteArray dataHome()
{
    // A relative XDG_DATA_HOME is invalid and is ignored, as an unset one is.
    const QByteArray configured = qgetenv("XDG_DATA_HOME");
    if (configured.startsWith('/'))
        return configured;
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) {
        if (const passwd *user = ::getpwuid(::getuid()))
            home = user->pw_dir;
    }
    return home.startsWith('/') ? joined(home, ".local/share") : QByteArray();
}

// Makes `folder` (for this user only) unless it is there, and tells whether it is a folder
// now. A trash on a shared file system must also be this user's own and no symbolic link,
// or another user could read what goes into it or send it elsewhere.
bool ensureFolder(const QByteArray &folder, bool ownAndReal)
{
    struct stat status;
    const auto look = [&] {
        return (ownAndReal ? ::lstat(folder.constData(), &status)
                           : ::stat(folder.constData(), &status)) == 0;
    };
    if (!look()) {
        if (errno != ENOENT || (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) ||
            !look())
            return false;
    }
    return S_ISDIR(status.st_mode) && (!ownAndReal || status.st_uid == ::getuid());
}

bool ensureTrashFolder(const QByteArray &trash, bool ownAndReal)
{
    return ensureFolder(trash, ownAndReal) && ensureFolder(trash + "/files", ownAndReal) &&
           ensureFolder(trash + "/info", ownAndReal);
}

// The home trash, made with the folders above it when missing; empty when it cannot be.
QByteArray homeTrash()
{
    const QByteArray data = dataHome();
    if (data.isEmpty())
        return {};
    for (qsizetype slash = data.indexOf('/', 1); slash > 0; slash = data.indexOf('/', slash + 1))
        ensureFolder(data.left(slash), false);
    const QByteArray trash = joined(data, "Trash");
    return ensureFolder(data, false) && ensureTrashFolder(trash, false) ? trash : QByteArray();
}

// The highest folder above `folder` (a canonical path) still on `device`: the top folder of
// its file system.
QByteArray topFolderOf(QByteArray folder, dev_t device)
{
    while (folder != "/") {
        const QByteArray parent = LocalPath::folderBytes(folder);
        struct stat status;
        if (::stat(parent.constData(), &status) != 0 || status.st_dev != device)
            break;
        folder = parent;
    }
    return folder;
}

// The trash in the top folder `top`: $top/.Trash/$uid when the administrator made $top/.Trash a
// sticky folder (a link, or a folder without the sticky bit, is never used), else
// $top/.Trash-$uid; made when missing. Empty when neither can be had.
QByteArray topTrash(const QByteArray &top)
{
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray shared = joined(top, ".Trash");
    struct stat status;
    if (::lstat(shared.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        (status.st_mode & S_ISVTX) && ensureTrashFolder(shared + '/' + uid, true))
        return shared + '/' + uid;
    const QByteArray own = joined(top, ".Trash-" + uid);
    return ensureTrashFolder(own, true) ? own : QByteArray();
}

// The trash that takes a file at `path` (canonical) on `device`, and the path its info file
// names: absolute in the home trash, relative to the top folder in a top folder's trash.
// Empty when no trash can take it.
QByteArray trashFor(const QByteArray &path, dev_t device, QByteArray &pathInInfo)
{
    const QByteArray home = homeTrash();
    if (home.isEmpty())
        return {};
    struct stat status;
    if (::stat((home + "/files").constData(), &status) == 0 && status.st_dev == device) {
        pathInInfo = path;
        return home;
    }
    const QByteArray top = topFolderOf(LocalPath::folderBytes(path), device);
    pathInInfo = path.mid(top == "/" ? 1 : top.size() + 1);
    return topTrash(top);
}

// `path` with its folder absolute and free of links, "." and ".."; the name itself is kept,
// so a link is trashed as a link. Empty when the folder cannot be resolved.
QByteArray canonicalPath(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : LocalPath::folderBytes(path);
    char *real = ::realpath(folder.constData(), nullptr);
    if (!real)
        return {};
    const QByteArray canonical = joined(QByteArray(real), path.mid(slash + 1));
    ::free(real);
    return canonical;
}

// The name of attempt `attempt` for a file called `name` in the trash: the name itself, then
// with a number before its extension ("a.2.txt"), cut short where it would not fit.
QByteArray nameInTrash(const QByteArray &name, int attempt)
{
    const QByteArray number = attempt > 1 ? '.' + QByteArray::number(attempt) : QByteArray();
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray extension =
        dot > 0 && name.size() - dot <= LongestExtension ? name.mid(dot) : QByteArray();
    QByteArray stem = name.left(name.size() - extension.size());
    const qsizetype room = LongestName - number.size() - extension.size();
    if (stem.size() > room) {
        // A character of several bytes is never cut in half.
        stem.truncate(room);
        while (!stem.isEmpty() && uchar(stem.back()) >= 0x80)
            stem.chop(1);
    }
    return stem + number + extension;
}

QByteArray deletionDate()
{
    const time_t now = ::time(nullptr);
    struct tm local;
    char text[32];
    ::localtime_r(&now, &local);
    ::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Writes a new info file; EEXIST when the name is taken, so the caller tries another one.
int writeInfo(const QByteArray &path, const QByteArray &info)
{
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno;
    const ssize_t written = ::write(fd, info.constData(), size_t(info.size()));
    int error = written < 0 ? errno : written < info.size() ? ENOSPC : 0;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error)
        ::unlink(path.constData());
    return error;
}

// The contents of the info file at `path`, read up to one byte past `expected`'s size.
QByteArray readInfo(const QByteArray &path, qsizetype expectedSize)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    QByteArray contents(expectedSize + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (ssize_t n; got < contents.size() &&
                    (n = ::read(fd, contents.data() + got, size_t(contents.size() - got))) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        got += n;
    }
    ::close(fd);
    contents.truncate(got);
    return contents;
}

std::optional<TrashEntry> put(const QByteArray &path, Way way, QString &reason)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    if (name.isEmpty() || name == "." || name == ".." || path.contains('\0')) {
        reason = QStringLiteral("недопустимое имя");
        return std::nullopt;
    }
    struct stat status;
    QByteArray original;
    if (::lstat(path.constData(), &status) != 0 || (original = canonicalPath(path)).isEmpty()) {
        reason = errorReason(errno);
        return std::nullopt;
    }
    QByteArray pathInInfo;
    const QByteArray trash = trashFor(original, status.st_dev, pathInInfo);
    if (trash.isEmpty()) {
        reason = QStringLiteral("корзина недоступна");
        return std::nullopt;
    }

    TrashEntry entry;
    entry.originalPath = original;
    entry.info = "[Trash Info]\nPath=" + pathInInfo.toPercentEncoding("/") +
                 "\nDeletionDate=" + deletionDate() + '\n';
    // The info file is made first, exclusively: of two programs trashing files of one name at
    // once, each gets a name of its own. The file follows under the same name.
    for (int attempt = 1; attempt <= NameAttempts; ++attempt) {
        const QByteArray trashedName = nameInTrash(name, attempt);
        entry.infoPath = trash + "/info/" + trashedName + ".trashinfo";
        entry.trashedPath = trash + "/files/" + trashedName;
        if (const int error = writeInfo(entry.infoPath, entry.info)) {
            if (error == EEXIST)
                continue;
            reason = errorReason(error);
            return std::nullopt;
        }
        const int error = way == Way::Move ? renameNoReplace(original, entry.trashedPath)
                          : ::link(original.constData(), entry.trashedPath.constData()) == 0
                              ? 0
                              : errno;
        if (!error) {
            entry.identity = FileIdentity::of(entry.trashedPath).value_or(FileIdentity());
            return entry;
        }
        ::unlink(entry.infoPath.constData());
        if (error != EEXIST) {
            reason = errorReason(error);
            return std::nullopt;
        }
    }
    reason = errorReason(EEXIST);
    return std::nullopt;
}

} // namespace

std::optional<TrashEntry> Trash::moveToTrash(const QByteArray &path, QString &reason)
{
    return put(path, Way::Move, reason);
}

std::optional<TrashEntry> Trash::linkToTrash(const QByteArray &path, QString &reason)
{
    return put(path, Way::Link, reason);
}

void Trash::discard(const TrashEntry &entry)
{
    ::unlink(entry.trashedPath.constData());
    ::unlink(entry.infoPath.constData());
}

Trash::EntryState Trash::stateOf(const TrashEntry &entry)
{
    if (readInfo(entry.infoPath, entry.info.size()) != entry.info)
        return EntryState::Gone;
    const std::optional<FileIdentity> now = FileIdentity::of(entry.trashedPath);
    if (!now)
        return EntryState::Gone;
    return *now == entry.identity ? EntryState::Intact : EntryState::Changed;
}

bool Trash::restore(const TrashEntry &entry, QString &reason)
{
    switch (stateOf(entry)) {
    case EntryState::Gone:
        reason = QStringLiteral("файла больше нет в корзине");
        return false;
    case EntryState::Changed:
        reason = QStringLiteral("файл в корзине изменился");
        return false;
    case EntryState::Intact:
        break;
    }
    if (const int error = renameNoReplace(entry.trashedPath, entry.originalPath)) {
        reason = errorReason(error);
        return false;
    }
    ::unlink(entry.infoPath.constData());
    return true;
}
