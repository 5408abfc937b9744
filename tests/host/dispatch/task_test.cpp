/*
 * Exercises the tasks that carry an outcome from one thread to another, and the worker that runs
 * posted work on its own thread. A TaskSource sets the outcome, and its Task is waited for, read
 * or continued. The first outcome wins, and a source that goes away without one faults its task,
 * so nobody waits forever. The worker builds on this by abandoning the tasks of work it never got
 * to.
 */
#include "host/dispatch/task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/dispatch/sleep.h"
#include "host/dispatch/worker.h"
#include "support/engine/within.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace std::chrono_literals;
using Testing::kPatience;

TEST(Task, KeepsItsFirstOutcome) {
    TaskSource<int> source;
    const Task<int> task = source.GetTask();
    EXPECT_FALSE(task.WaitFor(1ms));

    source.SetResult(1);
    source.SetResult(2);
    source.SetFailure(std::make_exception_ptr(std::runtime_error("late")));
    ASSERT_TRUE(task.IsCompleted()) << "A result did not complete the task.";
    EXPECT_EQ(task.Get(), 1);
}

TEST(Task, FaultsWhenItsSourceIsDroppedOrReplaced) {
    // The source is a temporary and is gone at the end of this statement, before it was given any
    // outcome.
    const Task<> dropped = TaskSource<>().GetTask();
    ASSERT_TRUE(dropped.IsFaulted()) << "A dropped source left its task waiting.";
    EXPECT_THROW(dropped.Get(), TaskAbandoned);

    TaskSource<> source;
    const Task<> first = source.GetTask();
    // Replacing the source abandons the old task, while the new one starts out open.
    source = {};
    EXPECT_TRUE(first.IsFaulted());
    EXPECT_FALSE(source.GetTask().IsCompleted());
}

TEST(Task, ContinuationsCarryValuesFailuresAndInnerTasks) {
    TaskSource<int> outer;
    TaskSource<std::string> inner;
    const Task<int> doubled = outer.GetTask().Then([](const Task<int>& task) { return task.Get() * 2; });
    // This continuation returns a task itself. `followed` therefore takes its outcome from the
    // inner task and stays open when only the outer one is done.
    const Task<std::string> followed = doubled.Then([&](const auto&) { return inner.GetTask(); });

    outer.SetResult(21);
    ASSERT_TRUE(doubled.IsCompleted()) << "A continuation did not run when its task completed.";
    EXPECT_EQ(doubled.Get(), 42);
    EXPECT_FALSE(followed.IsCompleted());

    inner.SetFailure(std::make_exception_ptr(std::runtime_error("inner")));
    EXPECT_EQ(MessageOf(followed.Failure()), "inner");
}

TEST(Task, AContinuationThatRacesTheOutcomeRunsExactlyOnce) {
    std::atomic<int> runs = 0;
    Worker worker;
    for (int round = 0; round < 2000; ++round) {
        // The empty work may finish before or after Then attaches the continuation, and many
        // rounds make both orders likely. The continuation may run on either thread, hence the
        // atomic counter.
        ASSERT_TRUE(worker.Post([] {}).Then([&](const auto&) { ++runs; }).WaitFor(kPatience))
            << "Round " << round << ": the continuation never ran.";
    }
    EXPECT_EQ(runs, 2000);
}

TEST(Task, AWaitEndsOnAStopRequest) {
    TaskSource<> source;
    TaskSource<> waited;
    // The thread is declared after both sources, so it is joined before they are destroyed.
    std::jthread waiter([&, task = source.GetTask()](const std::stop_token& stop) {
        EXPECT_FALSE(task.Wait(stop));
        waited.SetResult();
    });
    waiter.request_stop();
    EXPECT_TRUE(waited.GetTask().WaitFor(kPatience)) << "A stop request did not end the wait.";
    // Else the outcome is what lets the waiter be joined.
    source.SetResult();
}

TEST(Worker, RunsInOrderAndAbandonsWhatIsLeftWhenDestroyed) {
    std::vector<int> order;
    auto worker = std::make_unique<Worker>();
    TaskSource<> sleeping;
    worker->Post([&] { order.push_back(1); });
    worker->Post([] { throw std::runtime_error("does not stop the worker"); });
    // The token is copied into the work, so the sleep can see the stop which the worker's
    // destructor requests.
    const Task<bool> slept = worker->Post([&, stop = worker->StopToken()] {
        order.push_back(2);
        sleeping.SetResult();
        // Longer than the patience, so that a sleep which the destructor does not cut short fails below.
        return SleepFor(stop, 2 * kPatience);
    });
    // Queued behind the sleep, so it is still waiting when the worker is destroyed.
    const Task<> neverRun = worker->Post([&] { order.push_back(3); });

    // The sleep must have begun, or the destructor could abandon it unstarted and there would be
    // no result to read.
    ASSERT_TRUE(sleeping.GetTask().WaitFor(kPatience)) << "The worker never reached the sleep.";
    const auto ending = std::chrono::steady_clock::now();
    worker.reset();
    // A sleep that ignored the stop would still end, but only when its time is up.
    EXPECT_LT(std::chrono::steady_clock::now() - ending, kPatience) << "The worker's end did not cut the sleep short.";
    ASSERT_TRUE(slept.IsCompleted() && neverRun.IsCompleted()) << "The worker ended with its work still waiting.";
    EXPECT_FALSE(slept.Get()) << "The sleep did not say that it was stopped.";
    EXPECT_THROW(neverRun.Get(), TaskAbandoned);
    EXPECT_THAT(order, testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
