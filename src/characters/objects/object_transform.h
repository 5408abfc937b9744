#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/math/math.h"

namespace Kivra::Stage::SDK {

/// Where one tracked thing is at one instant.
struct ObjectTransform {
    std::string ToString() const {
        return fmt::format(
            "{}-{}-\t T: ({:.1f}, {:.1f}, {:.1f}), R: ({:.1f}, {:.1f}, {:.1f}, {:.1f}), S: ({:.1f}, {:.1f}, {:.1f})",
            Type, Id, Position.x, Position.y, Position.z, Rotation.x, Rotation.y, Rotation.z, Rotation.w, Scale.x,
            Scale.y, Scale.z);
    }

    /// One node is shown for each id.
    std::string Id;
    /// The name of the blueprint to copy when the id is first seen.
    std::string Type;
    /// In the world.
    Engine::Vec3 Position = Engine::kZero;
    Engine::Quat Rotation = Engine::kNoRotation;
    /// Local.
    Engine::Vec3 Scale = Engine::kOne;
};

}  // namespace Kivra::Stage::SDK
