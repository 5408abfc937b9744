/*
 * Copies one hand's tracking into the scene at each update, moving its node to the wrist and a
 * child node to the pointer pose. A reading that is not finite moves neither, so both stay at
 * their last good pose.
 */
#include "engine/hands/tracked_hand.h"

#include <algorithm>

#include "engine/reflection/members.h"

namespace Kivra::Engine {
namespace {

bool IsFinitePose(const Pose& pose) { return IsFinite(pose.Position) && IsFinite(pose.Rotation); }

}  // namespace

void TrackedHand::Describe(Members& members) {
    members.Field("Side", &TrackedHand::Side);
    members.Property("IsTracked", &TrackedHand::IsTracked);
}

void TrackedHand::Awake() { _pointerPose = GetNode().CreateChild("PointerPose"); }

void TrackedHand::Update() {
    _state = ReadHand(Side);
    // A missing pointer is replaced by a finite default pose, so it does not make the whole hand
    // invalid.
    _isDataValid = IsTracked() && std::ranges::all_of(_state.Joints, IsFinitePose) &&
                   IsFinitePose(_state.Pointer.value_or(Pose{}));
    if (_isDataValid) GetNode().SetPose(_state[HandJoint::Wrist]);
    if (IsPointerPoseValid()) _pointerPose->SetPose(*_state.Pointer);
}

void TrackedHand::OnDisable() {
    _state = {};
    _isDataValid = false;
}

}  // namespace Kivra::Engine
