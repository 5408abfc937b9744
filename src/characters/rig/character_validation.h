#pragma once

#include <vector>

#include "engine/animation/humanoid_bone_map.h"

/// The checks that a model can be driven. `character` is a component on the model's top node.
namespace Kivra::Stage::SDK::Utilities::CharacterValidation {

/// Throws NullReferenceError when the node has no bone map, or one that describes no body.
Engine::HumanoidBoneMap& GetValidHumanoidAnimator(const Engine::Component& character);

/// The 67 roles that a model must map: 21 of the body, then one for each hand joint, left hand first. Joints that
/// share a bone repeat its role.
std::vector<Engine::HumanBodyBones> GetRequiredHumanBodyBones();

/// Warns when a mesh of the model is kept only for drawing.
void CheckModelIsReadable(const Engine::Component& character);

}  // namespace Kivra::Stage::SDK::Utilities::CharacterValidation
