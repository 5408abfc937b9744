/*
 * Exercises the dispatcher that brings work from other threads to the main thread. Posting is
 * static and reaches the dispatcher that exists at the time, and the thread that constructs a
 * StageThread counts as the main thread. Work posted there runs at once; work from elsewhere is
 * queued until one of the drains runs it. Most tests therefore create their own dispatcher, post
 * from a second thread and drain by hand. The last parts cover the limit on a reader's backlog,
 * teardown, the variant with a thread of its own, and the clock.
 */
#include "host/dispatch/stage_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "host/dispatch/clocks.h"
#include "host/dispatch/paced_poster.h"
#include "host/dispatch/stage_thread_impl.h"
#include "host/dispatch/worker.h"
#include "support/engine/within.h"

namespace Kivra::Stage::SDK {
namespace {

using testing::ElementsAre;
using Testing::kPatience;
using Testing::Within;

// The temporary thread is joined at the end of the statement, so the work is done when this
// returns. Successive calls therefore post in a known order.
void OnAnotherThread(const std::function<void()>& work) { std::jthread{work}; }

TEST(StageThreadDeathTest, BeforeTheFirstDispatcherEveryThreadRunsItsOwnWork) {
    // This style starts a new process, in which no other test has made a dispatcher.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto post = [] {
        bool ran = false;
        // The work has to run inside the call on the posting thread, since there is no dispatcher
        // to drain it later.
        OnAnotherThread([&] { StageThread::Invoke([&] { ran = StageThread::IsMainThread(); }); });
        std::_Exit(ran ? 0 : 1);
    };
    EXPECT_EXIT(post(), testing::ExitedWithCode(0), "");
}

TEST(StageThread, TheMainThreadRunsItsOwnWorkAtOnce) {
    StageThread dispatcher;
    const Task<int> ran = StageThread::InvokeOnUpdate([] { return 7; });
    ASSERT_TRUE(ran.IsCompleted()) << "Work posted on the main thread was queued instead of run.";
    EXPECT_EQ(ran.Get(), 7);
    // The exception ends up in the task and does not reach the caller, even though the work ran
    // inside the call.
    EXPECT_EQ(MessageOf(StageThread::Invoke([] { throw std::runtime_error("kept"); }).Failure()), "kept");
}

TEST(StageThread, FrameWorkWaitsForTheFrameAndCommonWorkForAnyDrain) {
    StageThread dispatcher;
    std::vector<std::string> ran;
    const auto postCommon = [&] { OnAnotherThread([&] { StageThread::Invoke([&] { ran.push_back("common"); }); }); };
    // Posted first, yet it must stay behind while the other two drains run the common work posted
    // after it.
    OnAnotherThread([&] { StageThread::InvokeOnUpdate([&] { ran.push_back("frame"); }); });

    postCommon();
    EXPECT_EQ(StageThread::QueueCount(), 2);
    dispatcher.DrainFixedStep();
    postCommon();
    dispatcher.DrainLate();
    postCommon();
    dispatcher.DrainFrame();
    // The fixed step and the late drain each run one common post. The frame drain then runs the
    // frame work before the third common post, which was queued later.
    EXPECT_THAT(ran, ElementsAre("common", "common", "frame", "common"));
    EXPECT_EQ(StageThread::QueueCount(), 0);
}

TEST(StageThread, OrderHoldsThroughFailuresNestedPostsAndNestedDrains) {
    StageThread dispatcher;
    std::vector<int> ran;
    OnAnotherThread([&] {
        // Throws something that is not a std::exception, and the drain has to survive that too.
        StageThread::Invoke([] { throw 1; });
        StageThread::Invoke([&] {
            StageThread::Invoke([&] { ran.push_back(1); });
            OnAnotherThread([&] { StageThread::Invoke([&] { ran.push_back(3); }); });
            // At this point 2 and 3 are waiting. Whether this inner drain runs them or leaves them
            // to the outer one, 2 has to come before 3.
            dispatcher.DrainLate();
        });
        StageThread::Invoke([&] { ran.push_back(2); });
    });
    dispatcher.DrainLate();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
}

TEST(StageThread, IsFirstInFirstOutAcrossThreads) {
    constexpr std::size_t kPosts = 20'000;
    StageThread dispatcher;
    std::vector<std::size_t> ran;
    std::mutex turn;
    std::size_t next = 0;
    const auto post = [&] {
        for (std::size_t i = 0; i < kPosts / 4; ++i) {
            // The ticket is drawn and posted under one lock. Otherwise a thread could draw a
            // ticket and be overtaken before posting it, and the order would break without any
            // fault of the queue.
            std::scoped_lock lock(turn);
            StageThread::Invoke([&, ticket = next++] { ran.push_back(ticket); });
        }
    };
    // Declared after everything the threads use, so that they are joined before any of it is
    // destroyed.
    const std::jthread posters[] = {std::jthread(post), std::jthread(post), std::jthread(post), std::jthread(post)};

    // The work runs only on this draining thread, so `ran` needs no lock of its own.
    ASSERT_TRUE(dispatcher.DrainUntil([&] { return ran.size() == kPosts; }, 2 * kPatience))
        << "Only " << ran.size() << " of " << kPosts << " posts ran.";
    EXPECT_TRUE(std::ranges::is_sorted(ran));
}

TEST(StageThread, ADrainEndsThoughItsQueueIsNeverEmpty) {
    StageThread dispatcher;
    // Each post leaves a successor, until the patience has run out: a drain that waits for an empty queue ends only
    // then, and fails instead of hanging.
    const auto stopPosting = std::chrono::steady_clock::now() + kPatience;
    std::function<void()> postSuccessor = [&] {
        if (std::chrono::steady_clock::now() < stopPosting) {
            OnAnotherThread([&] { StageThread::Invoke(postSuccessor); });
        }
    };
    // Run directly, this puts the first post into the queue.
    postSuccessor();
    for (const auto drain : {&StageThread::DrainFixedStep, &StageThread::DrainFrame, &StageThread::DrainLate}) {
        (dispatcher.*drain)();
        // The drain ran the one post it found, and the successor which that post left has to be
        // still waiting.
        ASSERT_EQ(StageThread::QueueCount(), 1) << "A drain went on until nothing more was posted.";
    }
}

TEST(PacedPoster, HoldsAFastReaderBackAndLosesNothing) {
    constexpr int kBacklog = PacedPoster::kMaxBacklog;
    StageThread dispatcher;
    int ran = 0;
    std::atomic<bool> flooded = false;
    const auto flood = [&](const std::stop_token& stop) {
        PacedPoster poster;
        for (int i = 0; i < 10 * kBacklog && !stop.stop_requested(); ++i) {
            // Comparing the running count with the number of the post catches a lost, doubled or
            // reordered one.
            poster.Post(stop, [&, i] { EXPECT_EQ(ran++, i); });
            // Post returns once there was room, so the limit holds after every post. A stop ends
            // the wait for room early, and then the count may exceed it.
            EXPECT_TRUE(StageThread::QueueCount() <= kBacklog || stop.stop_requested());
        }
        flooded = true;
    };
    // Full means that the reader is now waiting, which is the state both halves of the test need
    // before they go on.
    const auto backlogIsFull = [] { return StageThread::QueueCount() >= kBacklog; };
    std::jthread reader(flood);
    ASSERT_TRUE(Within(backlogIsFull)) << "The reader never filled the backlog.";
    ASSERT_TRUE(dispatcher.DrainUntil([&] { return ran == 10 * kBacklog; }, kPatience))
        << "Only " << ran << " of " << 10 * kBacklog << " posts ran.";
    // Joined before the flag is cleared, or the first reader could still set `flooded` while the
    // second is being tested.
    reader.join();

    // With nobody draining, only the stop request lets this one end.
    ran = 0;
    flooded = false;
    reader = std::jthread(flood);
    ASSERT_TRUE(Within(backlogIsFull)) << "The second reader never filled the backlog.";
    reader.request_stop();
    EXPECT_TRUE(Within([&] { return flooded.load(); })) << "A stop request did not end the wait for room.";
    // Else draining is what lets the reader be joined.
    if (!flooded) dispatcher.DrainUntil([&] { return flooded.load(); });
}

TEST(StageThread, TeardownFaultsWorkInsteadOfHangingItsPoster) {
    // Held by pointer so that it can be destroyed in the middle of the test, while the worker
    // waits for its post.
    auto dispatcher = std::make_unique<StageThread>();
    Worker poster;
    // A poster's wait, bounded so that a post that nobody will run or abandon fails by name.
    const auto postAndWait = [] {
        const Task<> posted = StageThread::Invoke([] { ADD_FAILURE() << "Work ran with no dispatcher."; });
        if (!posted.WaitFor(kPatience)) throw std::runtime_error("The post was left waiting.");
        posted.Get();
    };
    const auto failureOf = [](const Task<>& task) { return MessageOf(task.Failure()); };
    const std::string abandoned = TaskAbandoned().what();
    const Task<> queued = poster.Post(postAndWait);
    // Without this the teardown could come before the post, and the first case would test the same
    // as the second.
    ASSERT_TRUE(Within([] { return StageThread::QueueCount() > 0; })) << "The work was never posted.";

    dispatcher.reset();
    // Twice the patience, so that the poster's own limit runs out first and reports its message.
    ASSERT_TRUE(queued.WaitFor(2 * kPatience)) << "The worker is still waiting for its post.";
    EXPECT_EQ(failureOf(queued), abandoned) << "Work queued before the teardown.";
    const Task<> late = poster.Post(postAndWait);
    ASSERT_TRUE(late.WaitFor(2 * kPatience)) << "The worker is still waiting for its late post.";
    EXPECT_EQ(failureOf(late), abandoned) << "Work posted after the teardown.";

    StageThread successor;
    // The same worker whose posts were abandoned twice has to be served by the new dispatcher, so
    // nothing of the old one may stick to its thread.
    const Task<int> served = poster.Post([] { return StageThread::Invoke([] { return 5; }); });
    ASSERT_TRUE(successor.DrainUntil([&] { return served.IsCompleted(); }, kPatience))
        << "The next dispatcher did not serve the worker's post.";
    EXPECT_EQ(served.Get(), 5);
}

TEST(StageThreadImpl, ItsOwnThreadPlaysTheMainThread) {
    const StageThreadImpl dispatcher;
    // This thread made the dispatcher but is not its main thread, unlike with a plain StageThread.
    // Nothing here drains, so both tasks can finish only on the dispatcher's own thread.
    EXPECT_FALSE(StageThread::IsMainThread());
    const Task<bool> common = StageThread::Invoke(StageThread::IsMainThread);
    const Task<std::thread::id> frame = StageThread::InvokeOnUpdate([] { return std::this_thread::get_id(); });
    ASSERT_TRUE(common.WaitFor(kPatience)) << "The stand-alone dispatcher did not run common work.";
    ASSERT_TRUE(frame.WaitFor(kPatience)) << "The stand-alone dispatcher did not run frame work.";
    EXPECT_TRUE(common.Get());
    EXPECT_NE(frame.Get(), std::this_thread::get_id());
}

TEST(Clocks, PyTimeIsUtcPlusTheOffset) {
    const auto utc = [] { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()); };
    PyTime::SetOffset(1000);
    // The tolerance of 10 seconds covers the time between the two clock readings and is far below
    // the offset of 1000.
    EXPECT_NEAR(PyTime::Time(), utc().count() + 1000, 10);
    // The offset is shared by the whole process, so it is set back to zero for whatever runs after
    // this.
    PyTime::SetOffset(0);
    EXPECT_NEAR(PyTime::Time(), utc().count(), 10);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
