/*
 * Looks at whether a character's model suits being driven, in three functions that do not depend
 * on each other. One fetches the bone map or throws, one lists the roles that a model must map,
 * and one logs a warning and lets the caller carry on.
 */
#include "characters/rig/character_validation.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Kivra::Stage::SDK::Utilities::CharacterValidation {

using namespace Engine;

HumanoidBoneMap& GetValidHumanoidAnimator(const Component& character) {
    const Ref<HumanoidBoneMap> map = character.GetNode().GetComponent<HumanoidBoneMap>();
    // This test comes first because the next one already uses the map.
    if (!map) throw NullReferenceError("The Kivra Character behaviour requires an animator");
    if (!map->IsHumanoid()) throw NullReferenceError("The Kivra Character behaviour requires a humanoid animator");
    return *map;
}

std::vector<HumanBodyBones> GetRequiredHumanBodyBones() {
    using enum HumanBodyBones;
    // clang-format off
    std::vector roles{
        Hips, Spine, Chest, Neck, Head,
        LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
        RightShoulder, RightUpperArm, RightLowerArm, RightHand,
        LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
        RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
    };
    // The hand itself, then 5 joints for the thumb, 4 for each of the next three fingers and 5 for
    // the little one: 23, which with both hands and the 21 of the body makes 67.
    constexpr std::array kLeftHand{
        LeftHand,
        LeftThumbProximal,  LeftThumbProximal,  LeftThumbIntermediate,  LeftThumbDistal,  LeftThumbDistal,
                            LeftIndexProximal,  LeftIndexIntermediate,  LeftIndexDistal,  LeftIndexDistal,
                            LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal, LeftMiddleDistal,
                            LeftRingProximal,   LeftRingIntermediate,   LeftRingDistal,   LeftRingDistal,
        LeftLittleProximal, LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal, LeftLittleDistal,
    };
    // clang-format on
    std::ranges::copy(kLeftHand, std::back_inserter(roles));
    // The order is kept, so each right joint stands 23 places after its left one.
    std::ranges::transform(kLeftHand, std::back_inserter(roles), RightSideOf);
    return roles;
}

void CheckModelIsReadable(const Component& character) {
    Node& model = character.GetNode();
    // A renderer without a mesh counts as readable, since there is nothing to read.
    const auto isReadable = [](const auto& skin) { return !skin->SharedMesh || skin->SharedMesh->IsReadable(); };
    // A model without skinned meshes passes too, as all_of is true for an empty list.
    if (std::ranges::all_of(model.FindComponents<SkinnedMeshRenderer>(), isReadable)) return;
    Log::Warning(
        fmt::format("character model for {} is not imported as readable\n"
                    "this might cause issues if character is meant to be recorded\n",
                    model.Name()));
}

}  // namespace Kivra::Stage::SDK::Utilities::CharacterValidation
