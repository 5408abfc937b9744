#pragma once

#include <chrono>

namespace Kivra::App {

/// Keeps the frames to the engine's rate. A late frame is not made up for by hurrying the following ones.
class FramePacer {
public:
    /// Sleeps until the next frame is due, and answers the seconds since the previous one began.
    double WaitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _previous = Clock::now();
    Clock::time_point _due = _previous;
};

}  // namespace Kivra::App
