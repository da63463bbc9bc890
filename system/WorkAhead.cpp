// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/WorkAhead.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

// What the owner and the thread both hold: the thread may outlive the owner, having found
// nothing left to begin.
struct WorkAhead::Shared
{
    std::mutex mutex;
    std::condition_variable pieceDone;
    std::vector<std::function<void()>> pieces;
    std::vector<std::exception_ptr> failures;
    size_t nextFront = 0; // the thread's next piece
    size_t end = 0;       // one past the owner's next piece
    int running = 0;      // pieces the thread is doing

    // Takes the next piece from the front (the thread) or the back (the owner).
    std::optional<size_t> take(bool fromFront)
    {
        const std::lock_guard lock(mutex);
        if (nextFront == end)
            return std::nullopt;
        if (fromFront) {
            ++running;
            return nextFront++;
        }
        return --end;
    }

    void run(size_t piece)
    {
        try {
            pieces[piece]();
        } catch (...) {
            failures[piece] = std::current_exception();
        }
    }

    void waitForTheThread()
    {
        std::unique_lock lock(mutex);
        pieceDone.wait(lock, [this] { return running == 0; });
    }
};

WorkAhead::WorkAhead(std::vector<std::function<void()>> pieces)
    : shared_(std::make_shared<Shared>())
{
    shared_->end = pieces.size();
    shared_->failures.resize(pieces.size());
    shared_->pieces = std::move(pieces);
    try {
        std::thread([shared = shared_] {
            while (const std::optional<size_t> piece = shared->take(true)) {
                shared->run(*piece);
                const std::lock_guard lock(shared->mutex);
                --shared->running;
                shared->pieceDone.notify_all();
            }
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: finish() does it all.
    }
}

WorkAhead::~WorkAhead()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->end = shared_->nextFront;
    }
    shared_->waitForTheThread();
}

void WorkAhead::finish()
{
    while (const std::optional<size_t> piece = shared_->take(false))
        shared_->run(*piece);
    shared_->waitForTheThread();
    for (std::exception_ptr &failure : shared_->failures)
        if (failure)
            std::rethrow_exception(std::exchange(failure, nullptr));
}
