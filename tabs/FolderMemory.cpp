// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabs/FolderMemory.h"

#include "browse/BrowsePane.h"
#include "browse/FileListView.h"
#include "browse/PathText.h"
#include "browse/ShellTreeView.h"
#include "tabs/PageControl.h"

#include <algorithm>

namespace {

constexpr int MarkedRows = 100;
constexpr int OpenedByte = 100;
constexpr uint8_t NoImage = 255;
// The folder a slot falls back to when neither it nor slot 0 names a folder any more.
const LocalPath LastResortFolder(QStringLiteral("/"));

} // namespace

FolderMemory::FolderMemory(BrowsePane &browse, const PageControl &tabs)
    : browse_(browse), tabs_(tabs)
{}

// With the folder memory on, a press on the tabs keeps the tree's folder and the list's
// marks for the tab being left (tabs 1 to 3 share slot 0) and brings back those of the tab
// now shown. The tab bar has already switched when this runs.
void FolderMemory::PageControl1MouseDown(QObject *)
{
    if (!RememberTabFolders)
        return;
    for (int slot = 4; slot <= 7; ++slot) {
        LocalPath &folder = SlotFolder[slotPosition(slot)];
        folder = CheckSlotFolder(folder);
    }

    const int left = ActiveSlot >= 4 ? slotPosition(ActiveSlot) : 0;
    SlotFolder[left] = TreeFolderOrKeep(SlotFolder[left]);
    SaveSlotMarks(SlotMarks[left]);
    SlotMarksSaved[left] = true;

    int entered = 0;
    for (int tab = 4; tab <= 7 && entered == 0; ++tab)
        if (tabs_.isShowing(tab - 1))
            entered = tab;
    const int position = slotPosition(entered);
    if (entered != 0) {
        ActiveSlot = uint8_t(entered);
        browse_.ShellTreeView1->setRoot(SlotFolder[position]);
    } else {
        browse_.ShellTreeView1->setRoot(SlotFolder[0]);
        ActiveSlot = 0;
    }
    // A slot never saved has no marks to give back: the list keeps what it shows, and
    // OpenedIndex keeps naming the row that bears the current mark (-1 after a refill).
    if (SlotMarksSaved[position])
        RestoreSlotMarks(SlotMarks[position]);
}

// A remembered folder that is gone gives way to slot 0's folder, and slot 0's to "/".
LocalPath FolderMemory::CheckSlotFolder(const LocalPath &folder)
{
    if (namesExistingFolder(folder))
        return folder;
    if (!namesExistingFolder(SlotFolder[0]))
        SlotFolder[0] = LastResortFolder;
    return SlotFolder[0];
}

// The tree's folder when it is a real one; a virtual folder keeps the slot's old folder.
LocalPath FolderMemory::TreeFolderOrKeep(const LocalPath &folder) const
{
    const LocalPath path = browse_.ShellTreeView1->path();
    return namesExistingFolder(path) ? path : folder;
}

// Keeps the pictures of the first hundred rows and the current row, each as its low
// eight bits (no picture and no current row as 255).
void FolderMemory::SaveSlotMarks(Marks &marks)
{
    const int rows = std::min(browse_.ListView1->count(), MarkedRows);
    for (int row = 0; row < rows; ++row)
        marks[row] = uint8_t(browse_.ListView1->imageIndex(row));
    marks[OpenedByte] = uint8_t(browse_.OpenedIndex);
}

void FolderMemory::RestoreSlotMarks(const Marks &marks)
{
    const int rows = std::min(browse_.ListView1->count(), MarkedRows);
    for (int row = 0; row < rows; ++row)
        browse_.ListView1->setImageIndex(row, marks[row] == NoImage ? -1 : marks[row]);
    browse_.OpenedIndex = marks[OpenedByte] == NoImage ? -1 : marks[OpenedByte];
}
