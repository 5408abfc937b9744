/*
 * Translates the joints of a tracked hand into bones of a humanoid model and collects the matching
 * nodes. One table for the left hand holds the mapping, and the right hand is derived from it.
 * NodeOf turns a joint into a node, and both list builders go through it, one filling a place for
 * every joint, the other leaving some out.
 */
#include "host/hands/hand_bones.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "engine/core/enum_info.h"

namespace Kivra::Stage::SDK {
namespace {

using Engine::HumanBodyBones;
using Engine::HumanoidBoneMap;
using NodeRef = Engine::Ref<Engine::Node>;

// Indexed by IndexOf, so the rows must keep the order of HandJointType: 1 + 5 + 4 + 4 + 4 + 5 = 23
// entries. The thumb's names are shifted by one: ThumbMetaCarpal, at 2, drives LeftThumbProximal.
constexpr auto kLeftBones = [] {
    using enum HumanBodyBones;
    constexpr std::nullopt_t kTip = std::nullopt;
    // clang-format off
    return std::array<std::optional<HumanBodyBones>, kHandJointCount>{
        LeftHand,
        LeftHand, LeftThumbProximal,  LeftThumbIntermediate,  LeftThumbDistal,  kTip,
                  LeftIndexProximal,  LeftIndexIntermediate,  LeftIndexDistal,  kTip,
                  LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal, kTip,
                  LeftRingProximal,   LeftRingIntermediate,   LeftRingDistal,   kTip,
        LeftHand, LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal, kTip,
    };
    // clang-format on
}();

// Relies on neighbours in HandJointType being neighbours on the finger. LittleTip (22) steps back
// to LittleDistal (21) and takes that bone's first child; LittleMetaCarpal (18) steps on to
// LittleProximal (19) and takes its parent, which need not be the hand itself.
NodeRef NodeOf(const HumanoidBoneMap& character, HandJointType joint, HandType hand) {
    const auto boneAt = [&](int step) {
        return ToHumanBodyBones(static_cast<HandJointType>(static_cast<int>(joint) + step), hand);
    };
    if (IsTip(joint)) return GetBoneTransformChild(character, boneAt(-1));
    const bool isInPalm = joint == HandJointType::ThumbTrapezium || joint == HandJointType::LittleMetaCarpal;
    return isInPalm ? character.Bone(boneAt(+1))->Parent() : character.Bone(boneAt(0));
}

FingerJoints GetFingerJoints(const HumanoidBoneMap& character, HandType hand) {
    FingerJoints nodes;
    for (const HandJointType joint : HandJointTypes::GetTypes()) nodes[IndexOf(joint)] = NodeOf(character, joint, hand);
    return nodes;
}

}  // namespace

HumanBodyBones ToHumanBodyBones(HandJointType joint, HandType hand) {
    return hand == HandType::LeftHand ? ToLeftHumanBodyBones(joint) : ToRightHumanBodyBones(joint);
}

HumanBodyBones ToLeftHumanBodyBones(HandJointType joint) {
    // The size is tested before the table is read, since a cast can produce any value: 40 fails
    // the first test, a tip the second.
    if (IndexOf(joint) < kLeftBones.size() && kLeftBones[IndexOf(joint)]) return *kLeftBones[IndexOf(joint)];
    throw std::out_of_range(fmt::format("joint: {} has no bone.", Engine::EnumName(joint)));
}

HumanBodyBones ToRightHumanBodyBones(HandJointType joint) { return Engine::RightSideOf(ToLeftHumanBodyBones(joint)); }

NodeRef GetBoneTransformChild(const HumanoidBoneMap& character, HumanBodyBones bone) {
    const NodeRef& node = character.Bone(bone);
    // An empty reference and a bone without children both fall through to the throw, where the
    // message tells them apart.
    if (node && node->ChildCount() > 0) return node->Child(0);
    const std::string name = Engine::EnumName(bone);
    throw Engine::NullReferenceError(node ? fmt::format("request child for bone transform {} is null", name)
                                          : fmt::format("requested bone transform {} is null", name));
}

FingerJoints GetQuestLeftFingerJoints(const HumanoidBoneMap& character) {
    return GetFingerJoints(character, HandType::LeftHand);
}

FingerJoints GetQuestRightFingerJoints(const HumanoidBoneMap& character) {
    return GetFingerJoints(character, HandType::RightHand);
}

HandJoints GetHandJoints(const HumanoidBoneMap& character, HandType hand) {
    HandJoints nodes;
    auto next = nodes.begin();
    for (const HandJointType joint : HandJointTypes::GetTypes()) {
        // Drops five tips and ThumbProximal, so 23 - 6 = 17 nodes fill the array exactly; a looser
        // filter would write past its end. The entries close up, so IndexOf does not apply:
        // ThumbDistal, 4 in the enum, lands at 3.
        if (!IsTip(joint) && joint != HandJointType::ThumbProximal) *next++ = NodeOf(character, joint, hand);
    }
    return nodes;
}

HandJoints GetLeftHandJoints(const HumanoidBoneMap& character) { return GetHandJoints(character, HandType::LeftHand); }
HandJoints GetRightHandJoints(const HumanoidBoneMap& character) {
    return GetHandJoints(character, HandType::RightHand);
}

}  // namespace Kivra::Stage::SDK
