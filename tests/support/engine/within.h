#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace Kivra::Testing {

/// How long a test waits for another thread before it fails and says what did not happen: far longer than any such
/// wait takes when the code works, also under the sanitizers on a loaded machine, and far shorter than the test's
/// time-out, which would name nothing.
inline constexpr std::chrono::seconds kPatience{5};

/// Polls `condition` until it holds; false when it still does not after `patience`.
inline bool Within(const std::function<bool()>& condition, std::chrono::nanoseconds patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Kivra::Testing
