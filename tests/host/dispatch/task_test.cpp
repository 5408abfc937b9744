#include "host/dispatch/task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "host/dispatch/sleep.h"
#include "host/dispatch/worker.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace std::chrono_literals;

TEST(Task, KeepsItsFirstOutcome) {
    TaskSource<int> source;
    const Task<int> task = source.GetTask();
    EXPECT_FALSE(task.WaitFor(1ms));

    source.SetResult(1);
    source.SetResult(2);
    source.SetFailure(std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_EQ(task.Get(), 1);
}

TEST(Task, FaultsWhenItsSourceIsDroppedOrReplaced) {
    const Task<> dropped = TaskSource<>().GetTask();
    EXPECT_THROW(dropped.Get(), TaskAbandoned);

    TaskSource<> source;
    const Task<> first = source.GetTask();
    source = {};
    EXPECT_TRUE(first.IsFaulted());
    EXPECT_FALSE(source.GetTask().IsCompleted());
}

TEST(Task, ContinuationsCarryValuesFailuresAndInnerTasks) {
    TaskSource<int> outer;
    TaskSource<std::string> inner;
    const Task<int> doubled = outer.GetTask().Then([](const Task<int>& task) { return task.Get() * 2; });
    const Task<std::string> followed = doubled.Then([&](const auto&) { return inner.GetTask(); });

    outer.SetResult(21);
    EXPECT_EQ(doubled.Get(), 42);
    EXPECT_FALSE(followed.IsCompleted());

    inner.SetFailure(std::make_exception_ptr(std::runtime_error("inner")));
    EXPECT_EQ(MessageOf(followed.Failure()), "inner");
}

TEST(Task, AContinuationThatRacesTheOutcomeRunsExactlyOnce) {
    std::atomic<int> runs = 0;
    Worker worker;
    for (int round = 0; round < 2000; ++round) worker.Post([] {}).Then([&](const auto&) { ++runs; }).Wait();
    EXPECT_EQ(runs, 2000);
}

TEST(Task, AWaitEndsOnAStopRequest) {
    TaskSource<> source;
    std::jthread([task = source.GetTask()](const std::stop_token& stop) { EXPECT_FALSE(task.Wait(stop)); });
}

TEST(Worker, RunsInOrderAndAbandonsWhatIsLeftWhenDestroyed) {
    std::vector<int> order;
    auto worker = std::make_unique<Worker>();
    TaskSource<> sleeping;
    worker->Post([&] { order.push_back(1); });
    worker->Post([] { throw std::runtime_error("does not stop the worker"); });
    const Task<bool> slept = worker->Post([&, stop = worker->StopToken()] {
        order.push_back(2);
        sleeping.SetResult();
        return SleepFor(stop, 1h);
    });
    const Task<> neverRun = worker->Post([&] { order.push_back(3); });

    sleeping.GetTask().Wait();
    worker.reset();
    EXPECT_FALSE(slept.Get());
    EXPECT_THROW(neverRun.Get(), TaskAbandoned);
    EXPECT_THAT(order, testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
