#pragma once

#include <chrono>
#include <memory>
#include <stop_token>

#include "engine/device/camera_device.h"
#include "engine/image/image.h"

namespace Kivra::Devices {

/// Fills `picture`, which keeps its size, with what the simulated cameras see at that time: colour bars over a gray
/// strip, along which a white block travels. `exposureBias` is in stops.
void DrawTestPicture(Engine::Image& picture, double seconds, float exposureBias = 0);

/// Sleeps until then. False when a stop has been requested.
bool SleepUntil(std::chrono::steady_clock::time_point then, const std::stop_token& stop);

/// The simulated headset's camera. It shows the test picture at any size up to 4096 pixels a side and any rate up to
/// 120; for a value of 0 or less it takes that of 1280 x 720 at 30.
class SimulatedCameraQuery final : public Engine::ICameraQuery {
public:
    SimulatedCameraQuery();

    std::shared_ptr<Engine::ICameraDevice> CurrentDevice() override { return _device; }

private:
    std::shared_ptr<Engine::ICameraDevice> _device;
};

}  // namespace Kivra::Devices
