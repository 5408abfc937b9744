/*
 * Poses both hands of a humanoid from tracked joint positions. Bind records the pose it finds as
 * the reference: local rotations, wrist scale and knuckle width. Each Solve then scales the wrist,
 * places and turns it, and finally aims the finger bones, which hang from it. The model should
 * therefore be in its rest pose when Initialize first runs.
 */
#include "characters/hands/hand_ik_solver.h"

#include <stdexcept>

#include "characters/joints/utils.h"
#include "characters/rig/solver/aim.h"
#include "characters/settings/consumer_settings.h"
#include "engine/core/log.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

constexpr std::size_t kWrist = IndexOf(HandJointType::Wrist);
constexpr std::size_t kIndex = IndexOf(HandJointType::IndexProximal);
constexpr std::size_t kPinky = IndexOf(HandJointType::LittleProximal);

bool SpansPalm(const Vec3& wrist, const Vec3& index, const Vec3& pinky) {
    // Three points in one line, or two that coincide, give a zero cross product and so no palm
    // plane to derive a rotation from.
    return Normalize(glm::cross(Normalize(index - wrist), Normalize(pinky - wrist))) != kZero;
}

}  // namespace

void HandIKSolver::Awake() {
    if (!_initialized) Initialize();
}

bool HandIKSolver::Initialize() {
    const HumanoidBoneMap& map = *GetNode().GetComponent<HumanoidBoneMap>();
    _left.Bind(GetQuestLeftFingerJoints(map));
    _right.Bind(GetQuestRightFingerJoints(map));
    return _initialized = true;
}

void HandIKSolver::Solve(std::span<const Vec3> jointsLeft, std::span<const Vec3> jointsRight, bool copyWristPosition) {
    // Allows a call that comes before Awake.
    if (!_initialized) Initialize();
    _left.Solve(jointsLeft, copyWristPosition);
    _right.Solve(jointsRight, copyWristPosition);
}

void HandIKSolver::ResetHandsScale() {
    if (!_initialized) return;
    for (const Hand* hand : {&_left, &_right}) hand->Joints[kWrist]->SetLocalScale(hand->OriginalWristScale);
}

const Ref<Node>& HandIKSolver::GetLeftJoint(HandJointType joint) const { return _left.Joints.at(IndexOf(joint)); }
const Ref<Node>& HandIKSolver::GetRightJoint(HandJointType joint) const { return _right.Joints.at(IndexOf(joint)); }

Quat HandIKSolver::GetWristRotation(const Vec3& wrist, const Vec3& index, const Vec3& pinky) {
    // The palm's frame comes from two directions: across the knuckles from pinky to index, and
    // from the wrist to the point midway between them.
    return Utils::CreateRotation(Normalize(index - pinky), Normalize((index + pinky) * 0.5f - wrist));
}

Quat HandIKSolver::GetWristRotation(const FingerJoints& hand) {
    return GetWristRotation(hand[kWrist]->Position(), hand[kIndex]->Position(), hand[kPinky]->Position());
}

void HandIKSolver::Hand::Bind(const FingerJoints& bones) {
    Joints = bones;
    for (std::size_t j = 0; j < Joints.size(); ++j) InitRotations[j] = Joints[j]->LocalRotation();
    const Node& wrist = *Joints[kWrist];
    // The wrist bone's rotation relative to the palm. For the reference pose, palm times this
    // offset gives back exactly the wrist's own rotation.
    InitWristRotation = Inverse(GetWristRotation(Joints)) * wrist.Rotation();
    PrevWristRotation = wrist.LocalRotation();
    OriginalWristScale = wrist.LocalScale();
    OriginalIndexPinkyDistance = KnuckleWidth();
}

void HandIKSolver::Hand::Solve(std::span<const Vec3> tracked, bool copyWristPosition) {
    Node& wrist = *Joints[kWrist];
    // An empty span means that the hand is not tracked. The wrist keeps its last solved rotation,
    // or the bound one before any solve, and the fingers are left alone. This has to come before
    // the size check, which would throw.
    if (tracked.empty()) return wrist.SetLocalRotation(PrevWristRotation);
    if (tracked.size() < kHandJointCount) throw std::out_of_range("A tracked hand needs 23 joints.");

    AutoScale(tracked);
    if (copyWristPosition && IsFinite(tracked[kWrist])) wrist.SetPosition(tracked[kWrist]);
    if (SpansPalm(tracked[kWrist], tracked[kIndex], tracked[kPinky])) {
        wrist.SetRotation(GetWristRotation(tracked[kWrist], tracked[kIndex], tracked[kPinky]) * InitWristRotation);
    }
    // Stored as a local rotation, so a hand that loses tracking still follows its arm.
    PrevWristRotation = wrist.LocalRotation();

    // In this order every bone is aimed after its parent. Most models have no bones inside the palm.
    for (std::size_t j = kWrist + 1; j + 1 < kHandJointCount; ++j) {
        // A joint without a bone of its own is represented by the wrist, and aiming it would turn
        // the whole hand. A tip has no next joint in its finger to aim at.
        if (Joints[j] == Joints[kWrist] || IsTip(static_cast<HandJointType>(j))) continue;
        AimBone(*Joints[j], InitRotations[j], tracked[j + 1] - tracked[j]);
    }
}

void HandIKSolver::Hand::AutoScale(std::span<const Vec3> tracked) {
    Node& wrist = *Joints[kWrist];
    // A zero scale would make the width zero as well, and multiplying it could never bring the
    // hand back.
    if (NearlyEqual(wrist.LocalScale(), kZero)) {
        Log::Warning(
            "Failed in HandIKSolver.AutoScale. Error: Hands' local scale is zero, reverting to original scale.");
        wrist.SetLocalScale(OriginalWristScale);
    }
    const float width = KnuckleWidth();
    if (width == 0) return Log::Warning("Failed in HandIKSolver.AutoScale. Error: Destination distance is zero.");

    // Stays the result for a mode that neither branch handles.
    Vec3 scale = OriginalWristScale;
    const HandAutoScaleMode mode = ConsumerSettings::Current().HandAutoScaleMode;
    if (mode == HandAutoScaleMode::Default) {
        // Cancels scaling inherited from above: with 0.08 at binding and 0.10 now, the wrist is
        // scaled by 0.8. The next call measures 0.08 and multiplies by 1, so the correction does
        // not pile up.
        scale = wrist.LocalScale() * (OriginalIndexPinkyDistance / width);
    } else if (mode == HandAutoScaleMode::NonUniform) {
        const float trackedWidth = glm::distance(tracked[kIndex], tracked[kPinky]);
        if (trackedWidth == 0) return Log::Warning("Failed in HandIKSolver.AutoScale. Error: Source distance is zero.");
        // Fits the hand to the tracked one: 0.09 tracked against 0.06 on the model enlarges it by
        // 1.5.
        scale = wrist.LocalScale() * (trackedWidth / width);
    }
    // Knuckles that are not finite give a scale that is not finite either, and then the current
    // one stays.
    if (IsFinite(scale)) wrist.SetLocalScale(scale);
}

float HandIKSolver::Hand::KnuckleWidth() const {
    return glm::distance(Joints[kIndex]->Position(), Joints[kPinky]->Position());
}

}  // namespace Kivra::Stage::SDK
