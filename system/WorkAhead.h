// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <vector>

// Independent pieces of work begun on a thread of their own while the owner does something
// else. When the owner needs them done (finish()), it does those the thread has not begun
// itself, from the last, and waits only for those the thread is doing. A new thread may
// start late on a busy machine (here, at times, 2 ms after it was made): the owner then
// does the work it would have waited for.
//
// The thread takes the pieces in their order, so the longest should come first.
class WorkAhead
{
public:
    explicit WorkAhead(std::vector<std::function<void()>> pieces);
    // Does not wait for pieces not yet begun: those are dropped. Waits for a piece the thread
    // is doing, since it may use what the owner is about to free.
    ~WorkAhead();

    WorkAhead(const WorkAhead &) = delete;
    WorkAhead &operator=(const WorkAhead &) = delete;

    // Returns once every piece is done, after it has done those left; then throws the first
    // exception a piece threw, in the order of the pieces. Once.
    void finish();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
