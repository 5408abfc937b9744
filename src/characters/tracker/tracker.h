#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "characters/tracker/xr_headset_tracker.h"
#include "engine/math/math.h"

namespace Kivra::Stage::SDK::Clients {
class Device;
}

namespace Kivra::Stage::SDK::Tracker {

/// Follows the first anchor and the main camera of one headset through its services, on threads of its own. It ends for
/// good when either stream ends or anything fails, a headset without an anchor included, and says so in the log.
class XRHeadsetTracker::Tracker {
public:
    /// Both of the headset's own world. Each is the identity until its first message, and stays after its last.
    struct Matrices {
        Engine::Mat4 WorldToAnchor = Engine::kIdentity;
        Engine::Mat4 CameraToWorld = Engine::kIdentity;
    };

    explicit Tracker(std::shared_ptr<Clients::Device> device);
    ~Tracker() { Stop(); }

    const std::shared_ptr<Clients::Device>& Device() const { return _device; }
    Matrices Latest() const;

    /// Cancels the calls, which needs no answer from the headset.
    void Stop() { _stop.request_stop(); }

private:
    void Run();
    void Follow();
    /// Reads one of the two matrices until its stream ends, and then stops the other's.
    void Stream(std::int64_t nodeId, Engine::Mat4 Matrices::*matrix);

    const std::shared_ptr<Clients::Device> _device;
    std::stop_source _stop;

    mutable std::mutex _mutex;
    Matrices _matrices;
    /// How the stream that ended first did so.
    bool _hasEnded = false;
    std::exception_ptr _failure;

    std::jthread _thread;
};

}  // namespace Kivra::Stage::SDK::Tracker
