#include "characters/consumer/custom_hands_adapter.h"

#include <algorithm>

#include "characters/consumer/skeleton_consumer.h"
#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK::Components {

using namespace Engine;

namespace {

/// A tracked wrist must be more certain than this.
constexpr float kMinimumConfidence = 0.1f;

void FollowActivePerson(Node& wrist, HandType hand) {
    const auto consumer = SkeletonConsumer::Instance();
    if (!consumer || !consumer->ActivePerson()) return;
    const Person& wearer = *consumer->ActivePerson();
    const Ref<Node>& bone = hand == HandType::LeftHand ? wearer.LeftWristJoint() : wearer.RightWristJoint();
    if (bone) wrist.SetPosition(bone->Position());
}

void FollowDevice(Node& wrist, HandType hand) {
    const auto adapter = HandsAdapterFactory::GetAdapter();
    const auto joints = hand == HandType::LeftHand ? adapter->GetLeftJointInfos() : adapter->GetRightJointInfos();
    if (joints.empty() || !(joints[0].Confidence > kMinimumConfidence)) return FollowActivePerson(wrist, hand);
    wrist.SetPose({joints[0].Position, joints[0].Rotation});
}

}  // namespace

FingerJoints CustomHandsAdapter::HandMapping::ToArray() const {
    FingerJoints joints{Wrist};
    auto next = std::ranges::copy(Thumb.ToArray(), joints.begin() + 1).out;
    for (const auto* finger : {&Index, &Middle, &Ring}) next = std::ranges::copy(finger->ToArray(), next).out;
    std::ranges::copy(Pinky.ToArray(), next);
    return joints;
}

void CustomHandsAdapter::HandMapping::Remap(const RefMap& map) {
    const auto remap = [&map](auto&... joints) { (map.Apply(joints), ...); };
    remap(Source, Wrist, Thumb.Trapezium, Thumb.MetaCarpal, Thumb.Proximal, Thumb.Distal, Thumb.Tip);
    for (auto* finger : {&Index, &Middle, &Ring}) {
        remap(finger->Proximal, finger->Intermediate, finger->Distal, finger->Tip);
    }
    remap(Pinky.MetaCarpal, Pinky.Proximal, Pinky.Intermediate, Pinky.Distal, Pinky.Tip);
}

void CustomHandsAdapter::Describe(Members& members) {
    members.Field("WristTrackingMode", &CustomHandsAdapter::WristTrackingMode);
    members.Field("LeftHand", &CustomHandsAdapter::LeftHand);
    members.Field("RightHand", &CustomHandsAdapter::RightHand);
}

void CustomHandsAdapter::Awake() {
    _left = LeftHand.ToArray();
    _right = RightHand.ToArray();
}

void CustomHandsAdapter::Update() {
    for (const HandType hand : {HandType::LeftHand, HandType::RightHand}) {
        const Joint& wrist = GetHand(hand).Wrist;
        if (!wrist) continue;
        if (WristTrackingMode == WristTrackingModeType::TrackActivePerson) FollowActivePerson(*wrist, hand);
        if (WristTrackingMode == WristTrackingModeType::TrackDeviceAdapter) FollowDevice(*wrist, hand);
    }
}

std::span<const HandJointInfo> CustomHandsAdapter::GetJointInfos(HandType hand) {
    auto& infos = _infos.at(static_cast<std::size_t>(hand));
    for (const HandJointType type : HandJointTypes::GetTypes()) {
        const Joint& joint = GetJoints(hand)[IndexOf(type)];
        if (!joint) return {};
        infos[IndexOf(type)] = {hand, type, 1, joint->Position(), joint->Rotation()};
    }
    return infos;
}

}  // namespace Kivra::Stage::SDK::Components
