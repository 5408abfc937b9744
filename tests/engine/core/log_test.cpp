/*
 * Checks how log lines reach listeners: directly on the thread that writes them, without letting
 * one listener harm another, and with no call after a subscription has ended. The listeners live
 * as long as their Subscription objects, so the order in which locals are declared matters here.
 */
#include "engine/core/log.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "support/engine/log_capture.h"

namespace Kivra::Engine {
namespace {

TEST(Log, ALineReachesItsListenerOnTheWritingThreadWithItsTypeAndPlace) {
    std::thread::id heardOn;
    const Subscription listening = Log::Listen([&](const LogLine& line) {
        heardOn = std::this_thread::get_id();
        EXPECT_EQ(line.Type, LogType::Warning);
        EXPECT_THAT(std::string(line.Trace), testing::HasSubstr("log_test.cpp"));
    });
    std::thread writer([] { Log::Warning("Careful"); });
    // Taken before the join, because a joined thread no longer has an id. The join also makes it
    // valid to read heardOn without a lock.
    const std::thread::id writtenOn = writer.get_id();
    writer.join();
    EXPECT_EQ(heardOn, writtenOn);
}

TEST(Log, AListenerThatLogsOrThrowsDisturbsNobody) {
    const Subscription unruly = Log::Listen([](const LogLine&) {
        Log::Info("Echo");
        throw std::runtime_error("Unruly");
    });
    const Testing::LogCapture log;
    RunGuarded([] { throw std::out_of_range("Too far"); });
    // Neither the echo nor the listener's own exception shows up here, only the line that
    // RunGuarded makes of the exception's type and text.
    EXPECT_THAT(log.Lines(), testing::ElementsAre("out_of_range: Too far"));
}

TEST(Log, AListenerIsNotRunningOnceItsSubscriptionHasEnded) {
    const Subscription quiet = Log::Listen([](const LogLine&) {});
    const std::jthread writer([](const std::stop_token& stop) {
        while (!stop.stop_requested()) Log::Info("Line");
    });
    for (int round = 0; round < 50; ++round) {
        // Freed right after the subscription, so a late call is a fault that the sanitizers report.
        const auto lines = std::make_unique<std::atomic<int>>(0);
        // Declared after the counter and so destroyed before it; its end has to wait for a call
        // still running on the writer's thread. The loop below makes sure that lines are arriving
        // by then.
        const Subscription listening = Log::Listen([&count = *lines](const LogLine&) { ++count; });
        while (*lines == 0) std::this_thread::yield();
    }
}

}  // namespace
}  // namespace Kivra::Engine
