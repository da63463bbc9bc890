// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <array>
#include <cstdint>

class BrowsePane;
class PageControl;
class QObject;

// The folder memory of the tabs: with it on, tabs 4 to 7 each keep a folder of the tree and
// the list's marks of their own, and tabs 1 to 3 share one more. Folders are kept as their
// exact bytes.
class FolderMemory
{
public:
    // One remembered folder and one set of list marks per folder slot: slot 0 serves
    // tabs 1 to 3, slots 4 to 7 serve tabs 4 to 7.
    static constexpr int SlotCount = 5;
    static constexpr int MarksSize = 101;
    using Marks = std::array<uint8_t, MarksSize>;

    // The array position of slot 0, 4, 5, 6 or 7.
    static constexpr int slotPosition(int slot) { return slot == 0 ? 0 : slot - 3; }

    FolderMemory(BrowsePane &browse, const PageControl &tabs);

    std::array<LocalPath, SlotCount> SlotFolder;
    std::array<Marks, SlotCount> SlotMarks{};
    std::array<bool, SlotCount> SlotMarksSaved{};
    uint8_t ActiveSlot = 0;
    bool RememberTabFolders = false;

    void PageControl1MouseDown(QObject *Sender);
    LocalPath CheckSlotFolder(const LocalPath &folder);
    LocalPath TreeFolderOrKeep(const LocalPath &folder) const;
    void SaveSlotMarks(Marks &marks);
    void RestoreSlotMarks(const Marks &marks);

private:
    BrowsePane &browse_;
    const PageControl &tabs_;
};
