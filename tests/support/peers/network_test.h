#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string_view>

#include "host/dispatch/stage_thread.h"
#include "support/engine/log_capture.h"

namespace Kivra::Testing {

/// Waits for a condition that other threads bring about. False when the time ran out.
bool Eventually(const std::function<bool()>& condition, std::chrono::seconds timeout = std::chrono::seconds(30));

/// Makes the test's thread the main thread, and collects what the host logs. Lines do not pass through
/// the dispatcher, so its queue holds only what the test causes.
class NetworkTest : public testing::Test {
protected:
    NetworkTest();

    /// Like Eventually, but runs the posted work meanwhile.
    bool DrainUntil(const std::function<bool()>& condition) { return Dispatcher.DrainUntil(condition); }
    /// Waits until that many lines contain the text.
    bool Logs(std::string_view text, int count = 1) const;

    LogCapture Log;
    Stage::SDK::StageThread Dispatcher;
};

/// Pulls the cable for as long as it exists: whatever this machine sends to itself is lost without a
/// word. Throws outside the private LAN of scripts/lan.
class CutLink {
public:
    CutLink();
    ~CutLink();
};

}  // namespace Kivra::Testing
