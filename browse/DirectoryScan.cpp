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

} // namespace

QStringList matchingFileNames(const QString &folder, const QStringList &masks)
{
    if (masks.isEmpty())
        return {};
    std::vector<FileMask> compiled;
    compiled.reserve(masks.size());
    for (const QString &mask : masks)
        compiled.emplace_back(mask);

    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    const int folderFd = dirfd(dir);
    QStringList names;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_type == DT_DIR || isDotOrDotDot(entry->d_name))
            continue;
        QString name = QFile::decodeName(entry->d_name);
        // One pass tests every mask, so a name that several masks match is listed once.
        const bool matched = std::any_of(compiled.begin(), compiled.end(),
                                         [&](const FileMask &mask) { return mask.matches(name); });
        if (matched && !isFolder(folderFd, *entry))
            names.append(std::move(name));
    }
    closedir(dir);
    return names;
}
