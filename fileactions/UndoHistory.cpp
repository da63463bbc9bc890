// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileactions/UndoHistory.h"

// Works as a bounded stack: steps enter and leave at the back, and the oldest drops off the front.
void UndoHistory::record(FileUndo step)
{
    steps_.push_back(std::move(step));
    if (steps_.size() > Depth)
        steps_.pop_front();
}

FileUndo UndoHistory::takeLatest()
{
    FileUndo latest = std::move(steps_.back());
    steps_.pop_back();
    return latest;
}
