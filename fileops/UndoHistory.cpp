// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/UndoHistory.h"

// Works as a stack with the newest step at the back; past Depth the oldest falls off the front, so
// a 21st step drops the first.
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

void UndoHistory::followUndone(const FileUndo &undone)
{
    // Taking back a copy leaves its source where it was.
    if (undone.action == FileUndo::Action::Copy)
        return;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        if (step->to != undone.from)
            continue;
        // If the file cannot be identified now, the step keeps its old identity.
        if (step->identity == undone.source)
            step->identity = FileIdentity::of(undone.from).value_or(step->identity);
        return;
    }
}
