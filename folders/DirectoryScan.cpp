// SPDX-License-Identifier: GPL-3.0-or-later
#include "folders/DirectoryScan.h"

#include "folders/FileMask.h"

#include <algorithm>
#include <cerrno>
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
template <class Visit> void forEachEntry(const LocalPath &folder, Visit &&visit)
{
    DIR *dir = opendir(folder.bytes().constData());
    if (!dir)
        return;
    const int folderFd = dirfd(dir);
    while (const dirent *entry = readdir(dir)) {
        if (!isDotOrDotDot(entry->d_name))
            visit(folderFd, *entry);
    }
    closedir(dir);
}

// The masks of a filter, each compiled once. A name is tested against every mask in one
// pass, so a name that several masks match is listed once.
class MaskSet
{
public:
    explicit MaskSet(const QStringList &masks)
    {
        compiled_.reserve(masks.size());
        for (const QString &mask : masks)
            compiled_.emplace_back(mask);
    }

    bool matches(const LocalPath &name) const
    {
        const QString shown = name.shown();
        return std::any_of(compiled_.begin(), compiled_.end(),
                           [&](const FileMask &mask) { return mask.matches(shown); });
    }

private:
    std::vector<FileMask> compiled_;
};

} // namespace

std::vector<LocalPath> matchingFileNames(const LocalPath &folder, const QStringList &masks)
{
    if (masks.isEmpty())
        return {};
    const MaskSet filter(masks);
    std::vector<LocalPath> names;
    forEachEntry(folder, [&](int folderFd, const dirent &entry) {
        if (entry.d_type == DT_DIR)
            return;
        LocalPath name = LocalPath::fromBytes(entry.d_name);
        // The type of a link is looked up only for a name the filter lists.
        if (filter.matches(name) && !isFolder(folderFd, entry))
            names.push_back(std::move(name));
    });
    return names;
}

std::vector<LocalPath> matchingNames(std::vector<LocalPath> names, const QStringList &masks)
{
    if (masks.isEmpty())
        return {};
    const MaskSet filter(masks);
    std::erase_if(names, [&](const LocalPath &name) { return !filter.matches(name); });
    return names;
}

std::vector<LocalPath> subfolderNames(const LocalPath &folder)
{
    std::vector<LocalPath> names;
    forEachEntry(folder, [&](int folderFd, const dirent &entry) {
        if (isFolder(folderFd, entry))
            names.push_back(LocalPath::fromBytes(entry.d_name));
    });
    return names;
}

int folderReadError(const LocalPath &folder)
{
    DIR *dir = opendir(folder.bytes().constData());
    if (!dir)
        return errno;
    closedir(dir);
    return 0;
}

FolderScan scanFolder(const LocalPath &folder)
{
    FolderScan scan;
    forEachEntry(folder, [&](int folderFd, const dirent &entry) {
        (isFolder(folderFd, entry) ? scan.subfolders : scan.others)
            .push_back(LocalPath::fromBytes(entry.d_name));
    });
    return scan;
}
