#pragma once

#include <array>
#include <utility>

/// The layout of a tracked skeleton as the vision server sends it: 25 body joints, then optionally 21 joints of the
/// right hand and 21 of the left.
namespace Kivra::Stage::SDK::Joints {

// clang-format off
/// Indexes into a frame's positions.
enum : int {
    Nose, Neck,
    RShoulder, RElbow, RWrist, LShoulder, LElbow, LWrist,
    MidHip, RHip, RKnee, RAnkle, LHip, LKnee, LAnkle,
    REye, LEye, REar, LEar,
    LBigToe, LSmallToe, LHeel, RBigToe, RSmallToe, RHeel,

    RightWrist,
    RightThumbMetaCarpal, RightThumbProximal, RightThumbDistal, RightThumbTip,
    RightIndexProximal, RightIndexMiddle, RightIndexDistal, RightIndexTip,
    RightMiddleProximal, RightMiddleMiddle, RightMiddleDistal, RightMiddleTip,
    RightRingProximal, RightRingMiddle, RightRingDistal, RightRingTip,
    RightPinkyProximal, RightPinkyMiddle, RightPinkyDistal, RightPinkyTip,

    LeftWrist,
    LeftThumbMetaCarpal, LeftThumbProximal, LeftThumbDistal, LeftThumbTip,
    LeftIndexProximal, LeftIndexMiddle, LeftIndexDistal, LeftIndexTip,
    LeftMiddleProximal, LeftMiddleMiddle, LeftMiddleDistal, LeftMiddleTip,
    LeftRingProximal, LeftRingMiddle, LeftRingDistal, LeftRingTip,
    LeftPinkyProximal, LeftPinkyMiddle, LeftPinkyDistal, LeftPinkyTip,
};
// clang-format on

inline constexpr int CountWithoutHands = 25;
inline constexpr int CountWithHands = 67;
static_assert(RightWrist == CountWithoutHands && LeftPinkyTip + 1 == CountWithHands);

/// Where each hand begins. The two tables below count from there.
inline constexpr std::array<int, 2> RightLeftOffset{RightWrist, LeftWrist};

/// Five (from, to) pairs: the wrist to the first joint of each finger, thumb first.
inline constexpr std::array HandWristPairs{0, 1, 0, 5, 0, 9, 0, 13, 0, 17};

/// Five (first, last) pairs: the chain of each finger, thumb first.
inline constexpr std::array HandStrips{1, 4, 5, 8, 9, 12, 13, 16, 17, 20};

// clang-format off
/// The lines of a drawn skeleton.
inline constexpr std::array<std::pair<int, int>, 22> GizmoLineConnections{{
    {MidHip, Neck}, {Neck, Nose},
    {Neck, LShoulder}, {LShoulder, LElbow}, {LElbow, LWrist},
    {Neck, RShoulder}, {RShoulder, RElbow}, {RElbow, RWrist},
    {MidHip, LHip}, {LHip, LKnee}, {LKnee, LAnkle},
    {LAnkle, LHeel}, {LAnkle, LBigToe}, {LAnkle, LSmallToe}, {LBigToe, LSmallToe},
    {MidHip, RHip}, {RHip, RKnee}, {RKnee, RAnkle},
    {RAnkle, RHeel}, {RAnkle, RBigToe}, {RAnkle, RSmallToe}, {RBigToe, RSmallToe},
}};
// clang-format on

inline constexpr std::array<int, 5> HeadJoints{Nose, REye, LEye, REar, LEar};

}  // namespace Kivra::Stage::SDK::Joints
