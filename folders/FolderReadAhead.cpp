// SPDX-License-Identifier: GPL-3.0-or-later
#include "folders/FolderReadAhead.h"

// Fills all three parts at once; each take then empties its own part, while a request for another
// folder leaves it in place. An unreadable folder gives empty lists, not nullopt.
FolderReadAhead::FolderReadAhead(const LocalPath &folder)
    : folder_(folder), watch_(FolderWatch(folder))
{
    FolderScan scan = scanFolder(folder);
    subfolders_ = std::move(scan.subfolders);
    others_ = std::move(scan.others);
}

std::optional<FolderWatch> FolderReadAhead::takeWatch(const LocalPath &folder)
{
    return take(watch_, folder);
}

std::optional<std::vector<LocalPath>> FolderReadAhead::takeSubfolders(const LocalPath &folder)
{
    return take(subfolders_, folder);
}

std::optional<std::vector<LocalPath>> FolderReadAhead::takeOthers(const LocalPath &folder)
{
    return take(others_, folder);
}
