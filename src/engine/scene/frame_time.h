#pragma once

#include <cstdint>

namespace Kivra::Engine {

/// Seconds between two frames of the player.
inline constexpr double kFrameInterval = 1.0 / 90;
/// Seconds between two fixed steps.
inline constexpr double kFixedStep = 1.0 / 50;

/// The scene's clock. It stands still within a frame.
struct FrameTime {
    /// Seconds from the scene's start to this frame; within a fixed step, to that step.
    double Now = 0;
    /// Seconds since the previous frame, however long that took; within a fixed step, kFixedStep.
    float Delta = 0;
    /// 1 in the first frame.
    std::uint64_t FrameCount = 0;
};

}  // namespace Kivra::Engine
