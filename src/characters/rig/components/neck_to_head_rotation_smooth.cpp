/*
 * Awake records the rotations at rest; UpdateRotations, which has to be called from elsewhere,
 * measures both bones against them and divides the sum.
 */
#include "characters/rig/components/neck_to_head_rotation_smooth.h"

#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

void NeckToHeadRotationSmooth::Describe(Members& members) { members.Field("Ratio", &NeckToHeadRotationSmooth::Ratio); }

void NeckToHeadRotationSmooth::Awake() {
    if (GetNode().ChildCount() == 0) return;
    _head = GetNode().Child(0);
    _initNeckRot = GetNode().LocalRotation();
    _initHeadRot = _head->LocalRotation();
}

void NeckToHeadRotationSmooth::UpdateRotations() {
    if (!_head) return;
    Node& neck = GetNode();
    // Both turns are read before either bone is written. With a Ratio of 0.5, 10 degrees of neck
    // and 30 of head about one axis become 20 each.
    const Quat turn = (neck.LocalRotation() * Inverse(_initNeckRot)) * (_head->LocalRotation() * Inverse(_initHeadRot));
    _head->SetLocalRotation(Lerp(_initHeadRot, turn * _initHeadRot, 1 - Ratio));
    neck.SetLocalRotation(Lerp(_initNeckRot, turn * _initNeckRot, Ratio));
}

}  // namespace Kivra::Stage::SDK
