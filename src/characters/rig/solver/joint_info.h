#pragma once

#include "characters/joints/keypoints.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {

/// One bone that the rig solver drives or aims at, and its state in the bind pose.
struct JointInfo {
    /// Takes the pose that `joint` has now as its bind pose.
    JointInfo(Engine::Node& joint, Keypoints keypoint)
        : transform(joint),
          Keypoint(keypoint),
          BindPose(joint.LocalToWorld()),
          Position(joint.Position()),
          Rotation(joint.Rotation()),
          LossyScale(joint.LossyScale()),
          LocalPosition(joint.LocalPosition()),
          LocalRotation(joint.LocalRotation()),
          LocalScale(joint.LocalScale()) {}

    Engine::Ref<Engine::Node> transform;
    Keypoints Keypoint;

    // In the world.
    Engine::Mat4 BindPose;
    Engine::Vec3 Position;
    Engine::Quat Rotation;
    Engine::Vec3 LossyScale;

    // Relative to the parent.
    Engine::Vec3 LocalPosition;
    Engine::Quat LocalRotation;
    Engine::Vec3 LocalScale;

    /// The bone's rotation within its body frame: a live frame times this is the bone's rotation in the world.
    Engine::Quat BindPoseInverseRotation = Engine::kNoRotation;
};

}  // namespace Kivra::Stage::SDK
