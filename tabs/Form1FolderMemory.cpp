// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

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

// With the folder memory on, a press on the tabs keeps the tree's folder and the list's
// marks for the tab being left (tabs 1 to 3 share slot 0) and brings back those of the tab
// now shown. The tab bar has already switched when this runs.
void TForm1::PageControl1MouseDown(QObject *)
{
    if (!State.RememberTabFolders)
        return;
    for (int slot = 4; slot <= 7; ++slot) {
        LocalPath &folder = State.SlotFolder[SharedState::slotPosition(slot)];
        folder = CheckSlotFolder(folder);
    }

    const int left = State.ActiveSlot >= 4 ? SharedState::slotPosition(State.ActiveSlot) : 0;
    State.SlotFolder[left] = TreeFolderOrKeep(State.SlotFolder[left]);
    SaveSlotMarks(State.SlotMarks[left]);
    State.SlotMarksSaved[left] = true;

    int entered = 0;
    for (int tab = 4; tab <= 7 && entered == 0; ++tab)
        if (PageControl1->isShowing(tab - 1))
            entered = tab;
    const int position = SharedState::slotPosition(entered);
    if (entered != 0) {
        State.ActiveSlot = uint8_t(entered);
        ShellTreeView1->setRoot(State.SlotFolder[position]);
    } else {
        ShellTreeView1->setRoot(State.SlotFolder[0]);
        State.ActiveSlot = 0;
    }
    // A slot never saved has no marks to give back: the list keeps what it shows, and
    // OpenedIndex keeps naming the row that bears the current mark (-1 after a refill).
    if (State.SlotMarksSaved[position])
        RestoreSlotMarks(State.SlotMarks[position]);
}

// A remembered folder that is gone gives way to slot 0's folder, and slot 0's to "/".
LocalPath TForm1::CheckSlotFolder(const LocalPath &folder)
{
    if (namesExistingFolder(folder))
        return folder;
    if (!namesExistingFolder(State.SlotFolder[0]))
        State.SlotFolder[0] = LastResortFolder;
    return State.SlotFolder[0];
}

// The tree's folder when it is a real one; a virtual folder keeps the slot's old folder.
LocalPath TForm1::TreeFolderOrKeep(const LocalPath &folder) const
{
    const LocalPath path = ShellTreeView1->path();
    return namesExistingFolder(path) ? path : folder;
}

// Keeps the pictures of the first hundred rows and the current row, each as its low
// eight bits (no picture and no current row as 255).
void TForm1::SaveSlotMarks(SharedState::Marks &marks)
{
    const int rows = std::min(ListView1->count(), MarkedRows);
    for (int row = 0; row < rows; ++row)
        marks[row] = uint8_t(ListView1->imageIndex(row));
    marks[OpenedByte] = uint8_t(State.OpenedIndex);
}

void TForm1::RestoreSlotMarks(const SharedState::Marks &marks)
{
    const int rows = std::min(ListView1->count(), MarkedRows);
    for (int row = 0; row < rows; ++row)
        ListView1->setImageIndex(row, marks[row] == NoImage ? -1 : marks[row]);
    State.OpenedIndex = marks[OpenedByte] == NoImage ? -1 : marks[OpenedByte];
}
