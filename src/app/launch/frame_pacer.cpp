#include "app/launch/frame_pacer.h"

#include <thread>
#include <utility>

#include "engine/scene/frame_time.h"

namespace Kivra::App {

double FramePacer::WaitForNextFrame() {
    using Seconds = std::chrono::duration<double>;
    const auto interval = std::chrono::round<Clock::duration>(Seconds(Engine::kFrameInterval));
    std::this_thread::sleep_until(_due);
    const Clock::time_point now = Clock::now();
    // Counted from when this frame was due, so that oversleeping does not add up; after a stall, from now.
    _due = (now - _due < interval ? _due : now) + interval;
    return Seconds(now - std::exchange(_previous, now)).count();
}

}  // namespace Kivra::App
