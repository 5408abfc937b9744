#pragma once

#include <span>
#include <vector>

#include "host/hands/hand_joints.h"

namespace Kivra::Stage::SDK {

class IHandsAdapter;

/// Both throw std::out_of_range for a joint that the hand does not have.
HandJointInfo GetJoint(std::span<const HandJointInfo> joints, HandJointType type);
Engine::Vec3 GetJointPosition(std::span<const HandJointInfo> joints, HandJointType type);

/// Scales a hand's positions about its wrist. No hand stays none; one that lacks its knuckles throws std::out_of_range.
std::vector<HandJointInfo> ApplyScale(std::span<const HandJointInfo> hand, float scale);

std::vector<HandJointInfo> ScaleJointsLeft(IHandsAdapter& adapter, float scale);
std::vector<HandJointInfo> ScaleJointsRight(IHandsAdapter& adapter, float scale);

}  // namespace Kivra::Stage::SDK
