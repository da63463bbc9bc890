// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileUndo.h"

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

private:
    std::deque<FileUndo> steps_;
};
