#pragma once

#include <array>

#include "engine/animation/humanoid_bone_map.h"
#include "host/hands/hand_joints.h"

// Which bones of a humanoid model stand for the joints of a tracked hand.
namespace Kivra::Stage::SDK {

/// The role that a joint drives; the two joints inside the palm drive the hand. Throws std::out_of_range for a tip and
/// for what is no joint.
Engine::HumanBodyBones ToHumanBodyBones(HandJointType joint, HandType hand);
Engine::HumanBodyBones ToLeftHumanBodyBones(HandJointType joint);
Engine::HumanBodyBones ToRightHumanBodyBones(HandJointType joint);

/// The first child of a bone. Throws Engine::NullReferenceError when the model has no such bone or the bone no child.
Engine::Ref<Engine::Node> GetBoneTransformChild(const Engine::HumanoidBoneMap& character, Engine::HumanBodyBones bone);

// In the lists below a bone that the model lacks is an empty entry, unless its parent or child is wanted: that throws.

/// A node for every HandJointType: a tip is its distal bone's first child, a palm joint its finger's parent.
using FingerJoints = std::array<Engine::Ref<Engine::Node>, kHandJointCount>;
FingerJoints GetQuestLeftFingerJoints(const Engine::HumanoidBoneMap& character);
FingerJoints GetQuestRightFingerJoints(const Engine::HumanoidBoneMap& character);

/// The same without the five tips and the thumb's intermediate bone.
using HandJoints = std::array<Engine::Ref<Engine::Node>, 17>;
HandJoints GetHandJoints(const Engine::HumanoidBoneMap& character, HandType hand);
HandJoints GetLeftHandJoints(const Engine::HumanoidBoneMap& character);
HandJoints GetRightHandJoints(const Engine::HumanoidBoneMap& character);

}  // namespace Kivra::Stage::SDK
