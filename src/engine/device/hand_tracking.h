#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>

#include "engine/math/math.h"

namespace Kivra::Engine {

enum class HandSide { Left, Right };

enum class Finger { Thumb, Index, Middle, Ring, Little };

/// The joints of a tracked hand, numbered as the tracking runtime numbers them. A joint is where its bone begins.
// clang-format off
enum class HandJoint {
    Palm, Wrist,
    ThumbMetacarpal, ThumbProximal, ThumbDistal, ThumbTip,
    IndexMetacarpal, IndexProximal, IndexIntermediate, IndexDistal, IndexTip,
    MiddleMetacarpal, MiddleProximal, MiddleIntermediate, MiddleDistal, MiddleTip,
    RingMetacarpal, RingProximal, RingIntermediate, RingDistal, RingTip,
    LittleMetacarpal, LittleProximal, LittleIntermediate, LittleDistal, LittleTip,
};
// clang-format on

/// One hand as the headset sees it now. As constructed, it is a hand that is not tracked.
struct HandState {
    static constexpr std::size_t kJointCount = static_cast<std::size_t>(HandJoint::LittleTip) + 1;
    static constexpr float kHighConfidence = 0.5f;

    /// While it is not, nothing else in here is valid.
    bool IsTracked() const { return Confidence > 0; }
    /// Good enough to act on a gesture.
    bool IsHighConfidence() const { return Confidence >= kHighConfidence; }
    /// The finger's tip touches the thumb's.
    bool IsPinching(Finger finger) const { return Pinches[static_cast<std::size_t>(finger)]; }

    const Pose& operator[](HandJoint joint) const { return Joints[static_cast<std::size_t>(joint)]; }
    Pose& operator[](HandJoint joint) { return Joints[static_cast<std::size_t>(joint)]; }

    /// From 0 to 1.
    float Confidence = 0;
    /// In the world. On both hands z points along the bone towards the fingertip, and y out of the back of the hand.
    std::array<Pose, kJointCount> Joints{};
    /// By Finger.
    std::bitset<5> Pinches;
    /// The ray with which the hand points, along z, in the world. A pinch does not move it. None while it is not valid.
    std::optional<Pose> Pointer;
};

/// A headset's tracking of its wearer's hands. Main thread only.
class IHandTracking {
public:
    virtual ~IHandTracking() = default;

    virtual HandState GetHand(HandSide side) = 0;
};

/// From the installed hand tracking (see devices.h); without one, a hand that is not tracked.
HandState ReadHand(HandSide side);

}  // namespace Kivra::Engine
