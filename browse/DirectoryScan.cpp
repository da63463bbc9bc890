// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/DirectoryScan.h"

#include "browse/FileMask.h"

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

} // namespace

std::vector<LocalPath> matchingFileNames(const LocalPath &folder, const QStringList &masks)
{
    if (masks.isEmpty())
        return {};
    std::vector<FileMask> compiled;
    compiled.reserve(masks.size());
    for (const QString &mask : masks)
        compiled.emplace_back(mask);

    std::vector<LocalPath> names;
    forEachEntry(folder, [&](int folderFd, const dirent &entry) {
        if (entry.d_type == DT_DIR)
            return;
        LocalPath name = LocalPath::fromBytes(entry.d_name);
        const QString shown = name.shown();
        // One pass tests every mask, so a name that several masks match is listed once.
        const bool matched = std::any_of(compiled.begin(), compiled.end(),
                                         [&](const FileMask &mask) { return mask.matches(shown); });
        if (matched && !isFolder(folderFd, entry))
            names.push_back(std::move(name));
    });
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
