#pragma once

#include <span>
#include <string>

#include "app/characters/skin_builder.h"
#include "host/hands/hand_joints.h"

namespace Kivra::App {

/// Adds a hand through 21 joints in the order of a tracked skeleton's: the bone `side` + "Hand", and under it three
/// bones and a tip for each finger. `fingerSides` says how round the fingers are. Answers the hand bone.
int AddHand(SkinBuilder& skin, int parent, const std::string& side, std::span<const Engine::Vec3> joints,
            const Engine::Color& color, int fingerSides);

/// Makes `model` a lone, open hand, fine enough to be held before the eyes. Its wrist is on the model's origin, the
/// fingers point along y and the thumb is on the side of z. It has a HumanoidBoneMap, so that GetQuestLeftFingerJoints
/// or its twin lists its bones; its material is its own, and gives it `color`.
void BuildHandModel(Engine::Node& model, Stage::SDK::HandType hand, const Engine::Color& color);

}  // namespace Kivra::App
