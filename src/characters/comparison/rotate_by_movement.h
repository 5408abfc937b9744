#pragma once

#include <optional>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {

/// Rolls its node like a ball as something else moves it. The axis lies across the way and is applied in the node's own
/// space; a move straight up or down turns nothing.
class RotateByMovement final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// In metres. A ball of no size does not roll.
    float Radius = 0.22f;
    /// From 0 to 1: how much of the previous frame's roll remains.
    float SmoothPositions = 0.75f;

private:
    void Update() override;

    std::optional<Engine::Vec3> _previousPosition;
    /// In degrees.
    float _previousAngle = 0;
};

}  // namespace Kivra::Stage::SDK
