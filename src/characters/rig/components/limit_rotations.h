#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {

/// Keeps a bone's local Euler angles within bounds, axis by axis. Degrees; 350 and -10 are the same bound, and the
/// two bounds may come in either order.
class LimitRotations : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// For building a blueprint: all three sets of angles become the bone's present ones.
    void Reset();
    void ApplyLimits();

    Engine::Vec3 OriginalLocalEulerAngles = Engine::kZero;
    Engine::Vec3 MinEulerAngles = Engine::kZero;
    Engine::Vec3 MaxEulerAngles = Engine::kZero;
    bool LimitX = false;
    bool LimitY = false;
    bool LimitZ = false;
    /// Applies the limits every frame, instead of only when a person has posed the bone.
    bool ApplyOnUpdate = false;

private:
    void Update() override;
};

}  // namespace Kivra::Stage::SDK
