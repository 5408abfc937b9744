/*
 * Poses one hand by comparing tracked joint offsets with the bind pose recorded at construction.
 * The constructor finds the bones, notes for each joint the bone that leads to it, and stores how
 * the hand bone sits relative to its palm. The rotating methods then work from a HandShape and
 * those records, the wrist before the fingers and the limits last.
 */
#include "characters/person/person_hand.h"

#include "characters/joints/utils.h"
#include "characters/rig/components/limit_rotations.h"
#include "characters/rig/solver/aim.h"
#include "host/hands/hand_bones.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

// Offsets within a hand. They are worked out from the right hand but serve both, since a HandShape
// has the same order on either side.
constexpr int kIndexKnuckle = Joints::RightIndexProximal - Joints::RightWrist;
constexpr int kMiddleKnuckle = Joints::RightMiddleProximal - Joints::RightWrist;
constexpr int kLittleKnuckle = Joints::RightPinkyProximal - Joints::RightWrist;
constexpr int kJointsPerFinger = 4;

/// The wrist, then three bones and the tip of each finger.
std::array<Ref<Node>, kJointsPerHand> FindBones(const HumanoidBoneMap& character, HandType side) {
    auto role = side == HandType::LeftHand ? HumanBodyBones::LeftHand : HumanBodyBones::RightHand;
    std::array<Ref<Node>, kJointsPerHand> bones{character.Bone(role)};
    for (int joint = 1; joint < kJointsPerHand; ++joint) {
        if (joint % kJointsPerFinger == 0) {
            // A tip has no role of its own, so it is the child of the finger's last bone. The role
            // does not advance here: joint 4 hangs from joint 3's bone, and joint 5 takes the next
            // role.
            bones[joint] = GetBoneTransformChild(character, role);
        } else {
            // The roles of a hand follow each other in the same order as its joints.
            role = static_cast<HumanBodyBones>(static_cast<int>(role) + 1);
            bones[joint] = character.Bone(role);
        }
    }
    return bones;
}

struct Palm {
    explicit Palm(const HandShape& shape)
        : Across(Normalize(shape[kIndexKnuckle] - shape[kLittleKnuckle])), Along(Normalize(shape[kMiddleKnuckle])) {}

    // Parallel directions, or one of zero length, have a zero cross product and define no plane to
    // turn to.
    bool HasExtent() const { return !NearlyEqual(glm::cross(Across, Along), kZero); }
    Quat Rotation() const { return Utils::CreateRotation(Across, Along); }

    Vec3 Across;
    Vec3 Along;
};

// True for joints 1, 5, 9, 13 and 17, the ones that follow the wrist rather than the joint before
// them.
bool StartsFinger(int joint) { return joint % kJointsPerFinger == 1; }

}  // namespace

PersonHand::PersonHand(const HumanoidBoneMap& character, HandType side) : _side(side) {
    const auto bones = FindBones(character, side);
    HandShape shape;
    for (int joint = 0; joint < kJointsPerHand; ++joint) {
        const Ref<Node> parent = bones[joint]->Parent();
        _joints[joint] = {bones[joint], parent, parent->LocalRotation()};
        shape[joint] = bones[joint]->Position() - bones[0]->Position();
        // The bone before a finger's first joint belongs to the palm. Skipping it keeps the hand
        // bone, already added for joint 0, from being listed again for each finger.
        if (StartsFinger(joint)) continue;
        const Node& turned = joint == 0 ? *bones[0] : *parent;
        if (const auto limits = turned.GetComponent<LimitRotations>()) _limits.push_back(limits);
    }
    // RotateWrist multiplies this by the tracked palm's rotation, so a palm tracked just as in the
    // bind pose gives back the bind rotation.
    _wristRotation = Inverse(Palm(shape).Rotation()) * Wrist()->Rotation();
}

void PersonHand::Measure(BoneLengths& lengths) const {
    const int first = _side == HandType::LeftHand ? Joints::LeftWrist : Joints::RightWrist;
    for (int joint = 1; joint < kJointsPerHand; ++joint) {
        const Node& from = *_joints[StartsFinger(joint) ? 0 : joint - 1].Bone;
        lengths.To[first + joint] = glm::distance(from.Position(), _joints[joint].Bone->Position());
    }
}

void PersonHand::RotateWrist(const HandShape& shape) const {
    const Palm palm(shape);
    if (palm.HasExtent()) Wrist()->SetRotation(palm.Rotation() * _wristRotation);
}

void PersonHand::RotateFingers(const HandShape& shape) const {
    // Joints rise from knuckle to tip, so each bone is aimed after the one it hangs from.
    for (int joint = 1; joint < kJointsPerHand; ++joint) {
        if (StartsFinger(joint)) continue;
        const FingerJointInfo& info = _joints[joint];
        const Vec3 segment = shape[joint] - shape[joint - 1];
        if (NearlyEqual(segment, kZero)) {
            info.Parent->SetLocalRotation(info.BindPoseLocalRotation);
        } else {
            AimBone(*info.Parent, info.BindPoseLocalRotation, segment);
        }
    }
}

void PersonHand::ApplyLimits() const {
    for (const Ref<LimitRotations>& limits : _limits) {
        if (limits) limits->ApplyLimits();
    }
}

void PersonHand::ResetRotations() const {
    // Joint 0 is left out because its Parent is the bone above the hand, which belongs to the
    // body.
    for (const FingerJointInfo& info : std::span(_joints).subspan(1)) {
        info.Parent->SetLocalRotation(info.BindPoseLocalRotation);
    }
}

}  // namespace Kivra::Stage::SDK
