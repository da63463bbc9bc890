// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/MimeDefaults.h"

#include "system/ListarError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>

namespace {

const QString DefaultGroup = QStringLiteral("[Default Applications]");

// A folder that may hold mimeapps.list files and, for an applications folder, the
// mimeinfo.cache of its desktop entries.
struct ListFolder
{
    QString path;
    bool applications;
};

// The folders in the order the lists count: the user's configuration, the system's, the
// user's applications folder, the system's.
QList<ListFolder> listFolders()
{
    QList<ListFolder> folders;
    for (const QString &config :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        folders.append({config, false});
    for (const QString &data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append({data + QStringLiteral("/applications"), true});
    return folders;
}

// The lines of a small text file: none when it is missing, nothing when it is there but
// cannot be read or is too large for a list (whatever it holds is read as text only).
std::optional<QStringList> fileLines(const QString &path)
{
    constexpr qint64 LargestList = 1 << 20;
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestList)
        return std::nullopt;
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// What the lists of a file say; a file that cannot be read says nothing.
QStringList readableLines(const QString &path)
{
    return fileLines(path).value_or(QStringList());
}

// The key of a "key=value" line, without the spaces around it.
QString keyOf(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

// The desktop file IDs that `group` of a key file lists for `key`, in order. An ID that
// could name a file outside an applications folder is left out.
QStringList listed(const QStringList &lines, const QString &group, const QString &key)
{
    QStringList ids;
    bool inGroup = false;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            inGroup = trimmed == group;
        } else if (inGroup && keyOf(trimmed) == key) {
            for (const QString &id : trimmed.mid(trimmed.indexOf(u'=') + 1).split(u';')) {
                const QString plain = id.trimmed();
                if (plain.endsWith(QLatin1String(".desktop")) && !plain.contains(u'/'))
                    ids.append(plain);
            }
        }
    }
    return ids;
}

bool isInstalled(const QString &id)
{
    for (const QString &data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (QFileInfo::exists(data + QStringLiteral("/applications/") + id))
            return true;
    }
    return false;
}

// Whether any [Default Applications] list names an installed application for `mimeType`,
// or `newcomer`, which the user may have chosen before it was installed.
bool defaultIsNamed(const QList<ListFolder> &folders, const QString &mimeType,
                    const QString &newcomer)
{
    QStringList names;
    for (const QString &desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':'))
        if (!desktop.isEmpty())
            names.append(desktop.toLower() + QStringLiteral("-mimeapps.list"));
    names.append(QStringLiteral("mimeapps.list"));
    for (const ListFolder &folder : folders) {
        for (const QString &name : names) {
            const QStringList lines = readableLines(folder.path + u'/' + name);
            for (const QString &id : listed(lines, DefaultGroup, mimeType))
                if (id == newcomer || isInstalled(id))
                    return true;
        }
    }
    return false;
}

// The most preferred installed application associated with `mimeType` but `newcomer`;
// empty when there is none.
QString mostPreferred(const QList<ListFolder> &folders, const QString &mimeType,
                      const QString &newcomer)
{
    QStringList removed;
    const auto usable = [&](const QString &id) {
        return id != newcomer && !removed.contains(id) && isInstalled(id);
    };
    for (const ListFolder &folder : folders) {
        const QStringList lines = readableLines(folder.path + QStringLiteral("/mimeapps.list"));
        for (const QString &id : listed(lines, QStringLiteral("[Added Associations]"), mimeType))
            if (usable(id))
                return id;
        removed += listed(lines, QStringLiteral("[Removed Associations]"), mimeType);
        if (!folder.applications)
            continue;
        const QStringList cache = readableLines(folder.path + QStringLiteral("/mimeinfo.cache"));
        for (const QString &id : listed(cache, QStringLiteral("[MIME Cache]"), mimeType))
            if (usable(id))
                return id;
    }
    return {};
}

// Puts `id` first in the [Default Applications] list of `mimeType` in the user's
// mimeapps.list, keeping every other line as it was.
void nameDefault(const QString &mimeType, const QString &id)
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/mimeapps.list");
    const auto failed = [&] {
        return ListarError(QStringLiteral("Не удалось записать файл \"%1\"").arg(path));
    };
    std::optional<QStringList> read = fileLines(path);
    if (!read)
        throw failed();
    QStringList lines = std::move(*read);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString value = mimeType + u'=' + id + u';';
    const auto isGroup = [&](qsizetype i) { return lines[i].trimmed().startsWith(u'['); };
    qsizetype group = 0;
    while (group < lines.size() && lines[group].trimmed() != DefaultGroup)
        ++group;
    if (group == lines.size()) {
        if (!lines.isEmpty())
            lines << QString();
        lines << DefaultGroup << value;
    } else {
        qsizetype line = group + 1;
        while (line < lines.size() && !isGroup(line) && keyOf(lines[line]) != mimeType)
            ++line;
        if (line < lines.size() && !isGroup(line))
            lines[line] = value + lines[line].mid(lines[line].indexOf(u'=') + 1).trimmed();
        else
            lines.insert(group + 1, value);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray bytes = (lines.join(u'\n') + u'\n').toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw failed();
}

} // namespace

void MimeDefaults::keepDefault(const QString &mimeType, const QString &newcomer)
{
    const QList<ListFolder> folders = listFolders();
    if (defaultIsNamed(folders, mimeType, newcomer))
        return;
    const QString present = mostPreferred(folders, mimeType, newcomer);
    if (!present.isEmpty())
        nameDefault(mimeType, present);
}
