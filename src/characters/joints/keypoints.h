#pragma once

#include <array>
#include <cstdint>

#include "engine/animation/humanoid_bone_map.h"

namespace Kivra::Stage::SDK {

// clang-format off
/// What the rig solver addresses: the body joints under their numbers in Joints, and two bones that no joint tracks.
enum class Keypoints : std::int32_t {
    Unknown = -1,
    Nose, Neck,
    RShoulder, RElbow, RWrist, LShoulder, LElbow, LWrist,
    MidHip, RHip, RKnee, RAnkle, LHip, LKnee, LAnkle,
    REye, LEye, REar, LEar,
    LBigToe, LSmallToe, LHeel, RBigToe, RSmallToe, RHeel,
    UpperChest, Spine,
};
// clang-format on

namespace KeypointsHelper {

inline constexpr auto UnknownBone = static_cast<Engine::HumanBodyBones>(-1);

/// Every value in ascending order, Unknown included.
inline constexpr auto AllKeypoints = [] {
    std::array<Keypoints, static_cast<int>(Keypoints::Spine) + 2> all{};
    int value = static_cast<int>(Keypoints::Unknown);
    for (Keypoints& keypoint : all) keypoint = static_cast<Keypoints>(value++);
    return all;
}();

/// The bone that a keypoint drives, or UnknownBone. A joint drives the bone that starts at it, so RShoulder is the
/// upper arm; Neck drives the head.
Engine::HumanBodyBones ToHumanBodyBones(Keypoints keypoint);

}  // namespace KeypointsHelper
}  // namespace Kivra::Stage::SDK
