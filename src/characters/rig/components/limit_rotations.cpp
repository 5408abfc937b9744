/*
 * Reads the local rotation as Euler angles, clamps the axes that are switched on and writes the
 * rotation back. Update does this only with ApplyOnUpdate; otherwise ApplyLimits has to be called.
 */
#include "characters/rig/components/limit_rotations.h"

#include <algorithm>

#include "engine/reflection/members.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

// Shifts by one turn at most, so inputs from -540 to 540 land within -180 to 180: 350 becomes -10.
float Wrap(float degrees) { return degrees > 180 ? degrees - 360 : degrees < -180 ? degrees + 360 : degrees; }

float Limit(float degrees, float bound, float otherBound) {
    const float a = Wrap(bound);
    const float b = Wrap(otherBound);
    // The bounds are sorted after wrapping, as std::clamp needs the lower one first. Bounds 350
    // and 20 become -10 to 20, so 300, wrapped to -60, ends at -10.
    return std::clamp(Wrap(degrees), std::min(a, b), std::max(a, b));
}

}  // namespace

void LimitRotations::Describe(Members& members) {
    members.Field("OriginalLocalEulerAngles", &LimitRotations::OriginalLocalEulerAngles);
    members.Field("MinEulerAngles", &LimitRotations::MinEulerAngles);
    members.Field("MaxEulerAngles", &LimitRotations::MaxEulerAngles);
    members.Field("LimitX", &LimitRotations::LimitX);
    members.Field("LimitY", &LimitRotations::LimitY);
    members.Field("LimitZ", &LimitRotations::LimitZ);
    members.Field("ApplyOnUpdate", &LimitRotations::ApplyOnUpdate);
}

void LimitRotations::Reset() {
    // Equal bounds leave no play: an axis switched on now is held at its present angle.
    OriginalLocalEulerAngles = MinEulerAngles = MaxEulerAngles = ToEuler(GetNode().LocalRotation());
}

void LimitRotations::ApplyLimits() {
    Vec3 angles = ToEuler(GetNode().LocalRotation());
    if (LimitX) angles.x = Limit(angles.x, MinEulerAngles.x, MaxEulerAngles.x);
    if (LimitY) angles.y = Limit(angles.y, MinEulerAngles.y, MaxEulerAngles.y);
    if (LimitZ) angles.z = Limit(angles.z, MinEulerAngles.z, MaxEulerAngles.z);
    GetNode().SetLocalRotation(FromEuler(angles));
}

void LimitRotations::Update() {
    if (ApplyOnUpdate) ApplyLimits();
}

}  // namespace Kivra::Stage::SDK
