#include "browse/DirectoryScan.h"

#include "browse/FileMask.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Whether the entry names a folder. The listing's entry type decides without a stat;
// only a link (followed to its target) or an unknown type needs one.
bool isFolder(int folderFd, const dirent &entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat target;
    return fstatat(folderFd, entry.d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Calls `visit(folderFd, entry)` for each entry of `folder` but "." and "..".
template <class Visit> void forEachEntry(const QString &folder, Visit &&visit)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const int folderFd = dirfd(dir);
    while (const dirent *entry = readdir(dir)) {
        if (!isDotOrDotDot(entry->d_name))
            visit(folderFd, *entry);
    }
    closedir(dir);
}

} // namespace

QStringList matchingFileNames(const QString &folder, const QStringList &masks)
{
    if (masks.isEmpty())
        return {};
    std::vector<FileMask> compiled;
    compiled.reserve(masks.size());
    for (const QString &mask : masks)
        compiled.emplace_back(mask);

    QStringList names;
    forEachEntry(folder, [&](int folderFd, const dirent &entry) {
        if (entry.d_type == DT_DIR)
            return;
        QString name = QFile::decodeName(entry.d_name);
        // One pass tests every mask, so a name that several masks match is listed once.
        const bool matched = std::any_of(compiled.begin(), compiled.end(),
                                         [&](const FileMask &mask) { return mask.matches(name); });
        if (matched && !isFolder(folderFd, entry))
            names.append(std::move(name));
    });
    return names;
}

QStringList subfolderNames(const QString &folder)
{
    QStringList names;
    forEachEntry(folder, [&](int folderFd, const dirent &entry) {
        if (isFolder(folderFd, entry))
            names.append(QFile::decodeName(entry.d_name));
    });
    return names;
}
