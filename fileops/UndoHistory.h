// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops/FileUndo.h"

#include <deque>

// The file actions of this session that can still be taken back, the latest last. Only the
// latest Depth are kept; the history ends with the program.
class UndoHistory
{
public:
    static constexpr std::size_t Depth = 20;

    void record(FileUndo step);
    bool isEmpty() const { return steps_.empty(); }
    // The latest action, taken off the history. Not for an empty history.
    FileUndo takeLatest();
    // `undone`, taken off the history, has been taken back: its file is at its old place
    // again. The latest action before it that left a file at that place knows the file from
    // now on as it is now, when it is the very file `undone` found there: a chain of actions
    // on one file is then taken back step by step, also where a step back made a new file
    // of it (a move back across file systems).
    void followUndone(const FileUndo &undone);

private:
    std::deque<FileUndo> steps_;
};
