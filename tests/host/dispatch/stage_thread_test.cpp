#include "host/dispatch/stage_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "host/dispatch/clocks.h"
#include "host/dispatch/paced_poster.h"
#include "host/dispatch/stage_thread_impl.h"
#include "host/dispatch/worker.h"

namespace Kivra::Stage::SDK {
namespace {

using testing::ElementsAre;

void OnAnotherThread(const std::function<void()>& work) { std::jthread{work}; }

TEST(StageThreadDeathTest, BeforeTheFirstDispatcherEveryThreadRunsItsOwnWork) {
    // This style starts a new process, in which no other test has made a dispatcher.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto post = [] {
        bool ran = false;
        OnAnotherThread([&] { StageThread::Invoke([&] { ran = StageThread::IsMainThread(); }); });
        std::_Exit(ran ? 0 : 1);
    };
    EXPECT_EXIT(post(), testing::ExitedWithCode(0), "");
}

TEST(StageThread, TheMainThreadRunsItsOwnWorkAtOnce) {
    StageThread dispatcher;
    EXPECT_EQ(StageThread::InvokeOnUpdate([] { return 7; }).Get(), 7);
    EXPECT_EQ(MessageOf(StageThread::Invoke([] { throw std::runtime_error("kept"); }).Failure()), "kept");
}

TEST(StageThread, FrameWorkWaitsForTheFrameAndCommonWorkForAnyDrain) {
    StageThread dispatcher;
    std::vector<std::string> ran;
    const auto postCommon = [&] { OnAnotherThread([&] { StageThread::Invoke([&] { ran.push_back("common"); }); }); };
    OnAnotherThread([&] { StageThread::InvokeOnUpdate([&] { ran.push_back("frame"); }); });

    postCommon();
    EXPECT_EQ(StageThread::QueueCount(), 2);
    dispatcher.DrainFixedStep();
    postCommon();
    dispatcher.DrainLate();
    postCommon();
    dispatcher.DrainFrame();
    EXPECT_THAT(ran, ElementsAre("common", "common", "frame", "common"));
    EXPECT_EQ(StageThread::QueueCount(), 0);
}

TEST(StageThread, OrderHoldsThroughFailuresNestedPostsAndNestedDrains) {
    StageThread dispatcher;
    std::vector<int> ran;
    OnAnotherThread([&] {
        StageThread::Invoke([] { throw 1; });
        StageThread::Invoke([&] {
            StageThread::Invoke([&] { ran.push_back(1); });
            OnAnotherThread([&] { StageThread::Invoke([&] { ran.push_back(3); }); });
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
            std::scoped_lock lock(turn);
            StageThread::Invoke([&, ticket = next++] { ran.push_back(ticket); });
        }
    };
    const std::jthread posters[] = {std::jthread(post), std::jthread(post), std::jthread(post), std::jthread(post)};

    ASSERT_TRUE(dispatcher.DrainUntil([&] { return ran.size() == kPosts; }));
    EXPECT_TRUE(std::ranges::is_sorted(ran));
}

TEST(StageThread, ADrainEndsThoughItsQueueIsNeverEmpty) {
    StageThread dispatcher;
    std::function<void()> postSuccessor = [&] { OnAnotherThread([&] { StageThread::Invoke(postSuccessor); }); };
    postSuccessor();
    for (const auto drain : {&StageThread::DrainFixedStep, &StageThread::DrainFrame, &StageThread::DrainLate}) {
        (dispatcher.*drain)();
        EXPECT_EQ(StageThread::QueueCount(), 1);
    }
}

TEST(PacedPoster, HoldsAFastReaderBackAndLosesNothing) {
    constexpr int kBacklog = PacedPoster::kMaxBacklog;
    StageThread dispatcher;
    int ran = 0;
    const auto flood = [&](const std::stop_token& stop) {
        PacedPoster poster;
        for (int i = 0; i < 10 * kBacklog && !stop.stop_requested(); ++i) {
            poster.Post(stop, [&, i] { EXPECT_EQ(ran++, i); });
            EXPECT_TRUE(StageThread::QueueCount() <= kBacklog || stop.stop_requested());
        }
    };
    std::jthread reader(flood);
    while (StageThread::QueueCount() < kBacklog) std::this_thread::yield();
    ASSERT_TRUE(dispatcher.DrainUntil([&] { return ran == 10 * kBacklog; }));

    reader.join();

    // With nobody draining, only the stop request lets this one be joined.
    reader = std::jthread(flood);
    while (StageThread::QueueCount() < kBacklog) std::this_thread::yield();
}

TEST(StageThread, TeardownFaultsWorkInsteadOfHangingItsPoster) {
    auto dispatcher = std::make_unique<StageThread>();
    Worker poster;
    const auto postAndWait = [] { StageThread::Invoke([] { ADD_FAILURE(); }).Get(); };
    const Task<> queued = poster.Post(postAndWait);
    while (StageThread::QueueCount() == 0) std::this_thread::yield();

    dispatcher.reset();
    EXPECT_THROW(queued.Get(), TaskAbandoned);
    EXPECT_THROW(poster.Post(postAndWait).Get(), TaskAbandoned);

    StageThread successor;
    const Task<int> served = poster.Post([] { return StageThread::Invoke([] { return 5; }); });
    ASSERT_TRUE(successor.DrainUntil([&] { return served.IsCompleted(); }));
    EXPECT_EQ(served.Get(), 5);
}

TEST(StageThreadImpl, ItsOwnThreadPlaysTheMainThread) {
    const StageThreadImpl dispatcher;
    EXPECT_FALSE(StageThread::IsMainThread());
    EXPECT_TRUE(StageThread::Invoke(StageThread::IsMainThread).Get());
    EXPECT_NE(StageThread::InvokeOnUpdate([] { return std::this_thread::get_id(); }).Get(), std::this_thread::get_id());
}

TEST(Clocks, PyTimeIsUtcPlusTheOffset) {
    const auto utc = [] { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()); };
    PyTime::SetOffset(1000);
    EXPECT_NEAR(PyTime::Time(), utc().count() + 1000, 10);
    PyTime::SetOffset(0);
    EXPECT_NEAR(PyTime::Time(), utc().count(), 10);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
