// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <array>
#include <cstdint>

// The values the handlers of both windows hand to one another. It lives as long as the
// main window, which owns it; the bookmarks window reaches it through the main window.
// Folders are kept as their exact bytes; the copy destination is stored as its text.
struct SharedState
{
    // One remembered folder and one set of list marks per folder slot: slot 0 serves
    // tabs 1 to 3, slots 4 to 7 serve tabs 4 to 7.
    static constexpr int SlotCount = 5;
    static constexpr int MarksSize = 101;
    using Marks = std::array<uint8_t, MarksSize>;

    // The array position of slot 0, 4, 5, 6 or 7.
    static constexpr int slotPosition(int slot) { return slot == 0 ? 0 : slot - 3; }

    int32_t SelectedIndex = -1; // list row last selected, -1 for none
    int32_t OpenedIndex = -1;   // list row bearing the current-file mark, -1 for none
    LocalPath LastFolder;       // folder the up button works from
    LocalPath InitialRoot;      // the tree's design root, target of the home button
    LocalPath CopyTargetFolder; // last destination folder of copy and move
    std::array<LocalPath, SlotCount> SlotFolder;
    std::array<Marks, SlotCount> SlotMarks{};
    std::array<bool, SlotCount> SlotMarksSaved{};
    uint8_t ActiveSlot = 0;
    bool RememberTabFolders = false;
    bool PaneExpanded = true;
    int32_t SavedPaneWidth = 196;
};
