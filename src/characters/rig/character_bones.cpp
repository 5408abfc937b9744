/*
 * Fills a character's bones from a humanoid bone map and later passes them through a RefMap. Both
 * walk one table that pairs each field with a role, so a field left out of it would stay unset in
 * From and unchanged in Remap.
 */
#include "characters/rig/character_bones.h"

#include <utility>

#include "engine/reflection/ref_map.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

// The role Hips occurs twice, so root and Hips get the same bone. A limb's field is named after
// the joint and its role after the bone below: LeftKnee takes LeftLowerLeg.
constexpr std::pair<Ref<Node> CharacterBones::*, HumanBodyBones> kRoles[] = {
    {&CharacterBones::root, HumanBodyBones::Hips},
    {&CharacterBones::Hips, HumanBodyBones::Hips},
    {&CharacterBones::LeftHip, HumanBodyBones::LeftUpperLeg},
    {&CharacterBones::LeftKnee, HumanBodyBones::LeftLowerLeg},
    {&CharacterBones::leftFoot, HumanBodyBones::LeftFoot},
    {&CharacterBones::RightHip, HumanBodyBones::RightUpperLeg},
    {&CharacterBones::RightKnee, HumanBodyBones::RightLowerLeg},
    {&CharacterBones::rightFoot, HumanBodyBones::RightFoot},
    {&CharacterBones::LeftShoulder, HumanBodyBones::LeftUpperArm},
    {&CharacterBones::LeftElbow, HumanBodyBones::LeftLowerArm},
    {&CharacterBones::LeftWrist, HumanBodyBones::LeftHand},
    {&CharacterBones::RightShoulder, HumanBodyBones::RightUpperArm},
    {&CharacterBones::RightElbow, HumanBodyBones::RightLowerArm},
    {&CharacterBones::RightWrist, HumanBodyBones::RightHand},
    {&CharacterBones::head, HumanBodyBones::Head},
    {&CharacterBones::LeftToe, HumanBodyBones::LeftToes},
    {&CharacterBones::RightToe, HumanBodyBones::RightToes},
};

}  // namespace

CharacterBones CharacterBones::From(const HumanoidBoneMap& map) {
    CharacterBones bones;
    for (const auto& [field, role] : kRoles) bones.*field = map.Bone(role);
    return bones;
}

void CharacterBones::Remap(const RefMap& map) {
    // Only the field of each pair is used here; the roles matter to From alone.
    for (const auto& [field, role] : kRoles) map.Apply(this->*field);
}

}  // namespace Kivra::Stage::SDK
