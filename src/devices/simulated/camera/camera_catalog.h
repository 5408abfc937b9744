#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/camera_device.h"
#include "engine/device/java_bridge.h"

/// The data sheet of the simulated headset's two cameras.
namespace Kivra::Devices::CameraCatalog {

/// Modes from this rate on count as high speed.
inline constexpr int kHighSpeedRate = 120;

struct Camera {
    std::string Id;
    /// 0 is the front and 1 the back.
    std::int32_t LensFacing;
    /// Those of one size stand together.
    std::vector<Engine::CameraMode> Modes;

    /// Width and height, pair after pair.
    std::vector<std::int32_t> Resolutions() const;
    std::vector<std::int32_t> Rates(int width, int height) const;
};

std::vector<std::string> Ids();
/// Throws std::invalid_argument for an unknown id.
const Camera& Find(std::string_view id);

using Values = std::map<std::string, Engine::JavaValue, std::less<>>;

/// The settings that can be changed, as they are at the start.
Values DefaultProperties();
/// What both cameras say of themselves.
const Values& Characteristics();

}  // namespace Kivra::Devices::CameraCatalog
