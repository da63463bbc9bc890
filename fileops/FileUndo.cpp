// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/FileUndo.h"

#include "fileops/ErrorReason.h"
#include "names/LocalPath.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

QString shown(const QByteArray &path)
{
    return LocalPath::fromBytes(path).shown();
}

// Whether the file the action left at `path` is still there as it was left.
QString changeRefusal(const QByteArray &path, const FileIdentity &identity)
{
    // An identity that cannot be read counts as the file being gone; one that differs counts as
    // changed.
    const std::optional<FileIdentity> now = FileIdentity::of(path);
    if (!now)
        return QStringLiteral("файла \"%1\" больше нет").arg(shown(path));
    if (!(*now == identity))
        return QStringLiteral("файл \"%1\" изменился").arg(shown(path));
    return {};
}

// Whether a file can be put back at `path`: its folder is there and nothing bears its name.
QString placeRefusal(const QByteArray &path)
{
    struct stat status;
    // lstat does not follow links, so even a dangling link at the old path counts as taking the
    // name.
    if (::lstat(path.constData(), &status) == 0)
        return QStringLiteral("на прежнем месте уже есть \"%1\"").arg(shown(path));
    const QByteArray folder = LocalPath::folderBytes(path);
    // stat follows links here, so a link to a folder will do as the old folder.
    if (::stat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return QStringLiteral("папки \"%1\" больше нет").arg(shown(folder));
    return {};
}

// `replaced` only picks the wording: true for a file that a copy or move displaced, false for a
// deleted one.
QString trashRefusal(const TrashEntry &entry, bool replaced)
{
    switch (Trash::stateOf(entry)) {
    case Trash::EntryState::Gone:
        return replaced ? QStringLiteral("заменённого файла больше нет в корзине")
                        : QStringLiteral("файла больше нет в корзине");
    case Trash::EntryState::Changed:
        return replaced ? QStringLiteral("заменённый файл в корзине изменился")
                        : QStringLiteral("файл в корзине изменился");
    case Trash::EntryState::Intact:
        break;
    }
    return {};
}

} // namespace

QString FileUndo::what() const
{
    switch (action) {
    case Action::Copy:
        // Both names go into one arg call, so a "%2" inside the first path stays as it is and is
        // not filled in.
        return QStringLiteral("копирование \"%1\" в \"%2\"")
            .arg(shown(from), shown(LocalPath::folderBytes(to)));
    case Action::Move:
        return QStringLiteral("перемещение \"%1\" в \"%2\"")
            .arg(shown(from), shown(LocalPath::folderBytes(to)));
    case Action::Delete:
        return QStringLiteral("удаление \"%1\"").arg(shown(from));
    case Action::Rename:
        // Only the new name is shown: "/list/b.htm" gives "b.htm".
        return QStringLiteral("переименование \"%1\" в \"%2\"")
            .arg(shown(from), shown(to.mid(to.lastIndexOf('/') + 1)));
    }
    return {};
}

// The checks run in order and the first reason found is the answer. It holds only for the moment
// of asking, since nothing is locked.
QString FileUndo::refusal() const
{
    QString why;
    // A delete leaves no file at `to`, so only the trash entry and the old place count. `trashed`
    // must be set here, as it is dereferenced without a check.
    if (action == Action::Delete) {
        why = trashRefusal(*trashed, false);
        return why.isEmpty() ? placeRefusal(trashed->originalPath) : why;
    }
    why = changeRefusal(to, identity);
    // A copy left its source at `from`, so that place is expected to be taken and is not checked.
    if (why.isEmpty() && action != Action::Copy)
        why = placeRefusal(from);
    // Without a `trashed` entry there is no replaced file to bring back, and the earlier checks
    // decide alone.
    if (why.isEmpty() && trashed)
        why = trashRefusal(*trashed, true);
    return why;
}
