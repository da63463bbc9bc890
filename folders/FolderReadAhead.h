// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "folders/DirectoryScan.h"
#include "names/LocalPath.h"
#include "system/FolderWatcher.h"

#include <optional>
#include <utility>
#include <vector>

// A folder read ahead of its first showing: the start-up reads the tree's first folder on
// its own thread while the window's controls are built. Its watch is set up first, so a
// change made after the reading is still reported; then its entries are read once for both
// the tree and the list. Each part is taken once, and only by a reader of that same folder;
// any other reading goes to the disk as usual.
class FolderReadAhead
{
public:
    // Nothing read: every take gives nothing.
    FolderReadAhead() = default;
    // Watches, then reads `folder` (on any thread).
    explicit FolderReadAhead(const LocalPath &folder);

    std::optional<FolderWatch> takeWatch(const LocalPath &folder);
    // As subfolderNames(folder) would have read them.
    std::optional<std::vector<LocalPath>> takeSubfolders(const LocalPath &folder);
    // Every entry that is no folder, for matchingNames.
    std::optional<std::vector<LocalPath>> takeOthers(const LocalPath &folder);

private:
    template <class Part>
    std::optional<Part> take(std::optional<Part> &part, const LocalPath &folder)
    {
        if (folder != folder_)
            return std::nullopt;
        return std::exchange(part, std::nullopt);
    }

    LocalPath folder_;
    std::optional<FolderWatch> watch_;
    std::optional<std::vector<LocalPath>> subfolders_;
    std::optional<std::vector<LocalPath>> others_;
};
