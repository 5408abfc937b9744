#include "scene_services/hands/hand_skeleton_service.h"

#include <span>
#include <vector>

#include "engine/reflection/members.h"
#include "host/platform/hands_adapter.h"
#include "host/values/byte_images.h"

namespace Kivra::Stage::SDK {
namespace {

using GRPC::Lumo::HandInfoResponse;
using GRPC::Lumo::TwoHandsInfoResponse;

constexpr std::size_t kFeedCapacity = 30;
/// A tracked hand's wrist is more certain than this.
constexpr float kMinimumConfidence = 0.05f;

bool ValidateJoints(std::span<const HandJointInfo> joints) {
    return !joints.empty() && joints.front().Confidence > kMinimumConfidence;
}

/// An empty message for a hand that is not tracked.
HandInfoResponse GenerateHandInfo(std::span<const HandJointInfo> joints, const Engine::Mat4& worldToLocal) {
    if (!ValidateJoints(joints)) return {};
    const Engine::Quat turn = Engine::RotationOf(worldToLocal);
    std::vector<Engine::Vec3> positions(joints.size());
    std::vector<Engine::Quat> rotations(joints.size());
    std::vector<float> confidences(joints.size());
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const Engine::Vec4 position = worldToLocal * Engine::Vec4(joints[i].Position, 1);
        positions[i] = Engine::Vec3(position) / position.w;
        rotations[i] = turn * joints[i].Rotation;
        confidences[i] = joints[i].Confidence;
    }
    HandInfoResponse hand;
    hand.set_istracked(true);
    hand.set_positions(ConvertToByteString(positions));
    hand.set_rotations(ConvertToByteString(rotations));
    hand.set_confidence(ConvertToByteString(confidences));
    return hand;
}

}  // namespace

void HandSkeletonService::Describe(Engine::Members& members) {
    members.Property("IsStreaming", &HandSkeletonService::IsStreaming);
    members.Field("OverrideWorldToLocalMatrix", &HandSkeletonService::OverrideWorldToLocalMatrix);
}

void HandSkeletonService::StartStreaming() {
    if (_isStreaming) return LogError("The hand skeleton service is already streaming");
    Log("StartingStream");
    _handInfosStream = MakeLiveFeed<TwoHandsInfoResponse>(kFeedCapacity);
    _isStreaming = true;
    StartRoutine(TrackHands(FeedSource(_handInfosStream)));
}

void HandSkeletonService::StopStreaming() {
    if (!_isStreaming) return LogError("The hand skeleton service is not streaming");
    Log("StoppingStream");
    _handInfosStream->CompleteAdding();
    _isStreaming = false;
    StopAllRoutines();
}

// The routine owns the producing end, so that no stream is left waiting when the node is switched off or destroyed.
Engine::Routine HandSkeletonService::TrackHands(FeedSource<TwoHandsInfoResponse> feed) {
    while (_isStreaming) {
        co_await Engine::NextFrame{};
        feed->Add(GetHands());
    }
}

TwoHandsInfoResponse HandSkeletonService::GetHands() const {
    const auto adapter = HandsAdapterFactory::GetAdapter();
    TwoHandsInfoResponse hands;
    *hands.mutable_lefthandinfo() = GenerateHandInfo(adapter->GetLeftJointInfos(), OverrideWorldToLocalMatrix);
    *hands.mutable_righthandinfo() = GenerateHandInfo(adapter->GetRightJointInfos(), OverrideWorldToLocalMatrix);
    return hands;
}

}  // namespace Kivra::Stage::SDK
