/*
 * Translates the engine's hand state into the joint records of the hands interface. Both getters
 * go through Refresh, which reads the hand anew, overwrites that hand's member array and answers a
 * view of it. The view therefore shows the newest query, and must not be used after the adapter is
 * gone.
 */
#include "app/platform/vive_hands_adapter_wave.h"

#include "engine/device/hand_tracking.h"

namespace Kivra::Stage::SDK::HandsAdapters {
namespace {

using enum Engine::HandJoint;

/// By HandJointType. The headset has no joint between the wrist and the thumb, so the wrist stands in for it.
// clang-format off
constexpr std::array<Engine::HandJoint, kHandJointCount> kDeviceJoints{
    Wrist,
    Wrist, ThumbMetacarpal, ThumbProximal, ThumbDistal, ThumbTip,
    IndexProximal, IndexIntermediate, IndexDistal, IndexTip,
    MiddleProximal, MiddleIntermediate, MiddleDistal, MiddleTip,
    RingProximal, RingIntermediate, RingDistal, RingTip,
    LittleMetacarpal, LittleProximal, LittleIntermediate, LittleDistal, LittleTip,
};
// clang-format on

std::span<const HandJointInfo> Refresh(HandType hand, std::span<HandJointInfo, kHandJointCount> joints) {
    const Engine::HandState state =
        Engine::ReadHand(hand == HandType::LeftHand ? Engine::HandSide::Left : Engine::HandSide::Right);
    for (const HandJointType type : HandJointTypes::GetTypes()) {
        // The type's index picks the device joint, so the table must keep the order of
        // HandJointType. Indices 0 and 1 both read the wrist. The hand's single confidence is
        // copied to each joint.
        const Engine::Pose& pose = state[kDeviceJoints[IndexOf(type)]];
        joints[IndexOf(type)] = {hand, type, state.Confidence, pose.Position, pose.Rotation};
    }
    return joints;
}

}  // namespace

std::span<const HandJointInfo> ViveHandsAdapterWave::GetRightJointInfos() {
    return Refresh(HandType::RightHand, _rightJoints);
}

std::span<const HandJointInfo> ViveHandsAdapterWave::GetLeftJointInfos() {
    return Refresh(HandType::LeftHand, _leftJoints);
}

}  // namespace Kivra::Stage::SDK::HandsAdapters
