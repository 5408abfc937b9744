#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Kivra::Stage::SDK {

/// One item of the camera's feed.
struct CameraFrame {
    /// Counts from 1, and goes on from one stream to the next.
    std::int32_t Id = 0;
    /// The pose and the projection of the scene's main camera, row by row.
    std::array<float, 16> CameraToWorld{};
    std::array<float, 16> Projection{};
    std::vector<std::uint8_t> JpgBytes;
};

}  // namespace Kivra::Stage::SDK
