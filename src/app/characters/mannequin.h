#pragma once

#include "app/motion/human_pose.h"
#include "engine/math/color.h"
#include "engine/scene/node.h"

namespace Kivra::App {

enum class Hairstyle { Short, Bun, Bunches };

/// What tells one mannequin from another.
struct MannequinDesign {
    Physique Build{};
    // Factors on the usual girths.
    float Chest = 1;
    float Waist = 1;
    float Limbs = 1;
    float Head = 1;
    App::Hairstyle Hairstyle = App::Hairstyle::Short;

    Engine::Color Skin = Engine::kWhite;
    Engine::Color Hair = Engine::kWhite;
    Engine::Color Top = Engine::kWhite;
    Engine::Color Trousers = Engine::kWhite;
    /// Of the belt, the collar and the shoes.
    Engine::Color Accent = Engine::kWhite;
};

/// Makes `model` a skinned humanoid with a HumanoidBoneMap: 62 bones named after their roles under "Hips", and one
/// mesh with one white material. It stands on the model's origin and faces +z, with elbows and knees a little bent.
///
/// Like a lay figure, it has stiff limbs that meet in balls. Tracking knows little of how a limb is twisted, and moves
/// shoulders and hips freely; a ball hides both, where a continuous skin would wring and tear.
void BuildMannequin(Engine::Node& model, const MannequinDesign& design);

}  // namespace Kivra::App
