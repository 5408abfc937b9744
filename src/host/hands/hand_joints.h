#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/math.h"

// A hand as the device's own tracking reports it.
namespace Kivra::Stage::SDK {

enum class HandType { RightHand, LeftHand };

enum class HandJointType {
    Wrist,
    ThumbTrapezium,
    ThumbMetaCarpal,
    ThumbProximal,
    ThumbDistal,
    ThumbTip,
    IndexProximal,
    IndexIntermediate,
    IndexDistal,
    IndexTip,
    MiddleProximal,
    MiddleIntermediate,
    MiddleDistal,
    MiddleTip,
    RingProximal,
    RingIntermediate,
    RingDistal,
    RingTip,
    LittleMetaCarpal,
    LittleProximal,
    LittleIntermediate,
    LittleDistal,
    LittleTip,
};

inline constexpr std::size_t kHandJointCount = 23;

/// A joint's place in a hand's array.
constexpr std::size_t IndexOf(HandJointType joint) { return static_cast<std::size_t>(joint); }

/// A hand is an array of these in the order of HandJointType: all 23, or none while it is not tracked.
struct HandJointInfo {
    SDK::HandType HandType = SDK::HandType::RightHand;
    HandJointType JointType = HandJointType::Wrist;
    /// The wrist's stands for the whole hand.
    float Confidence = 0;
    /// In the world, metres.
    Engine::Vec3 Position = Engine::kZero;
    Engine::Quat Rotation = Engine::kNoRotation;
};

namespace Detail {

template <HandJointType First, HandJointType Last>
constexpr auto JointsFromTo() {
    std::array<HandJointType, IndexOf(Last) - IndexOf(First) + 1> joints{};
    for (std::size_t i = 0; i < joints.size(); ++i) joints[i] = static_cast<HandJointType>(IndexOf(First) + i);
    return joints;
}

}  // namespace Detail

namespace HandJointTypes {

constexpr auto GetTypes() { return Detail::JointsFromTo<HandJointType::Wrist, HandJointType::LittleTip>(); }

}  // namespace HandJointTypes

/// The joints of each finger, from its base to its tip.
namespace JointSequence {

constexpr auto GetThumbSequence() {
    return Detail::JointsFromTo<HandJointType::ThumbTrapezium, HandJointType::ThumbTip>();
}
constexpr auto GetIndexSequence() {
    return Detail::JointsFromTo<HandJointType::IndexProximal, HandJointType::IndexTip>();
}
constexpr auto GetMiddleSequence() {
    return Detail::JointsFromTo<HandJointType::MiddleProximal, HandJointType::MiddleTip>();
}
constexpr auto GetRingSequence() { return Detail::JointsFromTo<HandJointType::RingProximal, HandJointType::RingTip>(); }
constexpr auto GetPinkySequence() {
    return Detail::JointsFromTo<HandJointType::LittleMetaCarpal, HandJointType::LittleTip>();
}

}  // namespace JointSequence

constexpr bool IsTip(HandJointType type) {
    using enum HandJointType;
    return type == ThumbTip || type == IndexTip || type == MiddleTip || type == RingTip || type == LittleTip;
}

/// The hand is tracked, and its wrist with at least that confidence.
bool HasConfidentPositions(std::span<const HandJointInfo> joints, float minimumConfidence);
std::vector<Engine::Vec3> GetPositions(std::span<const HandJointInfo> joints);
/// Empty unless HasConfidentPositions.
std::vector<Engine::Vec3> GetConfidentPositions(std::span<const HandJointInfo> joints, float minimumConfidence);

}  // namespace Kivra::Stage::SDK
