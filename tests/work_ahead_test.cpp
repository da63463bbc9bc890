// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/WorkAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

// The thread is held in the first piece until the owner has done the others: those it had
// not begun are the owner's, and the one it is doing is waited for.
TEST(WorkAheadTest, OwnerDoesWhatTheThreadHasNotBegunAndWaitsForTheRest)
{
    std::promise<void> begun, release;
    std::thread::id first, second, third;
    bool released = false;
    WorkAhead work({[&] {
                        first = std::this_thread::get_id();
                        begun.set_value();
                        released = release.get_future().wait_for(std::chrono::seconds(10)) ==
                                   std::future_status::ready;
                    },
                    [&] {
                        second = std::this_thread::get_id();
                        release.set_value();
                    },
                    [&] { third = std::this_thread::get_id(); }});
    begun.get_future().wait();
    work.finish();
    EXPECT_TRUE(released);
    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_EQ(second, std::this_thread::get_id());
    EXPECT_EQ(third, std::this_thread::get_id());
}

TEST(WorkAheadTest, FinishThrowsWhatAPieceThrewOnceEveryPieceIsDone)
{
    std::atomic<int> done = 0;
    WorkAhead work({[&] { ++done; }, [] { throw std::runtime_error("second"); },
                    [] { throw std::logic_error("third"); }, [&] { ++done; }});
    try {
        work.finish();
        FAIL() << "finish() did not throw";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "second");
    }
    EXPECT_EQ(done, 2);
}

// Given up without finish(), as when building the window fails: no piece is left running,
// and none begins after.
TEST(WorkAheadTest, DroppedWorkLeavesNoPieceRunning)
{
    std::atomic<int> begun = 0, ended = 0;
    const auto piece = [&] {
        ++begun;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++ended;
    };
    std::optional<WorkAhead> work(std::in_place,
                                  std::vector<std::function<void()>>{piece, piece, piece, piece});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    work.reset();
    EXPECT_EQ(begun, ended);
    const int begunAtTheEnd = begun;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(begun, begunAtTheEnd);
}

} // namespace
