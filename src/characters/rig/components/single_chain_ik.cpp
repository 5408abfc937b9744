/*
 * The first update with a Target stores the node's local rotation and the direction to the target.
 * Updates then turn that stored rotation by the difference between the stored and the present
 * direction, so errors do not add up from frame to frame.
 */
#include "characters/rig/components/single_chain_ik.h"

#include "engine/core/log.h"
#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

void SingleChainIK::Describe(Members& members) { members.Field("Target", &SingleChainIK::Target); }

bool SingleChainIK::TryInitialize() {
    if (!Target) return false;
    Log::Info("Initializing");
    _localRotation = GetNode().LocalRotation();
    _initialDirection = DirectionToTarget();
    return _initialized = true;
}

void SingleChainIK::Update() {
    // A Target swapped later is still measured against the old direction, until TryInitialize is
    // called again.
    if (!Target || (!_initialized && !TryInitialize())) return;
    GetNode().SetLocalRotation(FromToRotation(_initialDirection, DirectionToTarget()) * _localRotation);
}

Vec3 SingleChainIK::DirectionToTarget() const {
    const Node& node = GetNode();
    // Going into local space and back out through the local scale and rotation cancels the node's
    // own turn, so the last update's result does not disturb the next measurement.
    const Vec3 inParent = node.LocalRotation() * (node.LocalScale() * node.InverseTransformPoint(Target->Position()));
    return Normalize(inParent / node.LocalScale());
}

void SingleChainIK::DrawOverlay(Overlay& overlay) {
    if (!_initialized || !Target) return;
    const Vec3 direction = DirectionToTarget();
    overlay.Matrix = GetNode().LocalToWorld();
    overlay.Ink = kGreen;
    overlay.DrawLine(kZero, direction);

    constexpr int kArcSegments = 6;
    // A sixth of the way from the present direction to the one at rest: 90 degrees are drawn as
    // six chords of 15.
    const Quat step =
        AngleAxis(Angle(direction, _initialDirection) / kArcSegments, glm::cross(direction, _initialDirection));
    overlay.Ink = kRed;
    Vec3 point = direction;
    for (int i = 0; i < kArcSegments; ++i, point = step * point) overlay.DrawLine(point, step * point);

    overlay.Ink = kBlue;
    overlay.DrawLine(kZero, _initialDirection);
}

}  // namespace Kivra::Stage::SDK
