#include "characters/consumer/hands_adapter_extensions.h"

#include <stdexcept>

#include "host/platform/hands_adapter.h"

namespace Kivra::Stage::SDK {

HandJointInfo GetJoint(std::span<const HandJointInfo> joints, HandJointType type) {
    if (IndexOf(type) >= joints.size()) throw std::out_of_range("The hand has no such joint.");
    return joints[IndexOf(type)];
}

Engine::Vec3 GetJointPosition(std::span<const HandJointInfo> joints, HandJointType type) {
    return GetJoint(joints, type).Position;
}

std::vector<HandJointInfo> ApplyScale(std::span<const HandJointInfo> hand, float scale) {
    std::vector<HandJointInfo> joints(hand.begin(), hand.end());
    if (joints.empty()) return joints;
    if (joints.size() <= IndexOf(HandJointType::LittleProximal)) throw std::out_of_range("The hand lacks a knuckle.");
    const Engine::Vec3 wrist = GetJointPosition(joints, HandJointType::Wrist);
    for (HandJointInfo& joint : joints) joint.Position = wrist + (joint.Position - wrist) * scale;
    return joints;
}

std::vector<HandJointInfo> ScaleJointsLeft(IHandsAdapter& adapter, float scale) {
    return ApplyScale(adapter.GetLeftJointInfos(), scale);
}

std::vector<HandJointInfo> ScaleJointsRight(IHandsAdapter& adapter, float scale) {
    return ApplyScale(adapter.GetRightJointInfos(), scale);
}

}  // namespace Kivra::Stage::SDK
