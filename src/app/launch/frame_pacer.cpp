#include "app/launch/frame_pacer.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/scene/frame_time.h"

namespace Kivra::App {

double FramePacer::WaitForNextFrame() {
    using Seconds = std::chrono::duration<double>;
    // Counted from when the last frame was due, not from when it began, so that oversleeping does not add up.
    _due = std::max(_due + std::chrono::round<Clock::duration>(Seconds(Engine::kFrameInterval)), Clock::now());
    std::this_thread::sleep_until(_due);
    const Clock::time_point now = Clock::now();
    return Seconds(now - std::exchange(_previous, now)).count();
}

}  // namespace Kivra::App
