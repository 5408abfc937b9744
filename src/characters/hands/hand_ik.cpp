/*
 * Carries the pose of one left hand over to another. Initialize binds the joints of both hands
 * once and notes how the target's wrist bone sits in its palm; Update then sets the wrist and,
 * since it carries the fingers, aims those only afterwards.
 */
#include "characters/hands/hand_ik.h"

#include "characters/hands/hand_ik_solver.h"
#include "characters/rig/solver/aim.h"
#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

void HandIK::Describe(Members& members) {
    members.Field("Source", &HandIK::Source);
    members.Field("Target", &HandIK::Target);
}

bool HandIK::Initialize() {
    if (!Source || !Target) return false;
    _source = GetQuestLeftFingerJoints(*Source);
    _target = GetQuestLeftFingerJoints(*Target);
    // Multiplying any palm rotation by this offset gives the matching rotation of the wrist bone.
    _initWristRotation = Inverse(HandIKSolver::GetWristRotation(_target)) * _target.front()->Rotation();
    return _initialized = true;
}

void HandIK::Update() {
    if (!Source || !Target || (!_initialized && !Initialize())) return;
    const Ref<Node>& wrist = _target.front();
    wrist->SetPose({_source.front()->Position(), HandIKSolver::GetWristRotation(_source) * _initWristRotation});
    for (std::size_t j = 1; j < kHandJointCount; ++j) {
        // Where the hand bone stands in for a joint of the palm, aiming it would undo the wrist's rotation.
        if (!_source[j] || !_target[j] || _target[j] == wrist || _source[j]->ChildCount() == 0) continue;
        // Only the direction to the first child counts, not its distance.
        AimBone(*_target[j], kNoRotation, _source[j]->Child(0).Position() - _source[j]->Position());
    }
}

}  // namespace Kivra::Stage::SDK
