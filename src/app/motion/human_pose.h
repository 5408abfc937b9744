#pragma once

#include <array>

#include "characters/joints/joints.h"
#include "engine/math/math.h"

/// A human body described by its joint angles, and the tracked skeleton that a vision server would see of it.
///
///     HumanPose pose;
///     pose.RightArm.Raise = 150;
///     const SkeletonJoints joints = JointsOf(pose);
///
/// Angles are degrees and mean the same on both sides. With all of them zero the body stands upright facing +z, its
/// arms hanging straight with the palms to the thighs.
namespace Kivra::App {

struct Physique {
    /// The height for which lengths are given; they grow with the body.
    static constexpr float kReferenceHeight = 1.75f;
    float Scale() const { return Height / kReferenceHeight; }

    /// Metres. Longer legs or a longer torso add to it.
    float Height = kReferenceHeight;
    // Factors on the usual proportions.
    float Shoulders = 1;
    float Hips = 1;
    float Torso = 1;
    float Arms = 1;
    float Legs = 1;
};

struct HandPose {
    /// About the forearm; positive turns the palm forwards.
    float Roll = 0;
    /// Towards the palm.
    float Flex = 0;
    /// Thumb first: 0 is straight and 1 a fist.
    std::array<float, 5> Curl{0.2f, 0.15f, 0.2f, 0.25f, 0.3f};
    /// Between neighbouring fingers.
    float Spread = 4;
};

struct ArmPose {
    /// 90 is level and 180 overhead.
    float Raise = 0;
    /// Where it is raised to: 0 sideways, 90 forwards, -90 backwards.
    float Heading = 0;
    /// About the upper arm; positive turns the inside of the elbow outwards.
    float Twist = 0;
    /// Negative is over-stretched.
    float Elbow = 0;
    HandPose Hand{};
};

struct LegPose {
    /// Forwards.
    float Raise = 0;
    /// Outwards.
    float Spread = 0;
    /// Positive turns the toes outwards.
    float Twist = 0;
    /// Negative is over-stretched.
    float Knee = 0;
    /// Positive points the toes.
    float Ankle = 0;
};

struct HumanPose {
    /// x and z are those of the hips; y is the height of the lower sole above the floor.
    Engine::Vec3 Position = Engine::kZero;
    // Euler angles, each relative to the one before: x nods forwards, y turns right, z leans left.
    Engine::Vec3 Pelvis = Engine::kZero;
    Engine::Vec3 Chest = Engine::kZero;
    Engine::Vec3 Head = Engine::kZero;
    ArmPose LeftArm{};
    ArmPose RightArm{};
    LegPose LeftLeg{};
    LegPose RightLeg{};
};

/// Indexed by Joints. The first Joints::CountWithoutHands are a frame without hands.
using SkeletonJoints = std::array<Engine::Vec3, Stage::SDK::Joints::CountWithHands>;

SkeletonJoints JointsOf(const HumanPose& pose, const Physique& physique = {});

/// The hand that begins at `wrist`, Joints::LeftWrist or Joints::RightWrist, as a headset tracks it: 23 positions in
/// the order of HandJointType.
std::array<Engine::Vec3, 23> TrackedHandOf(const SkeletonJoints& joints, int wrist);

}  // namespace Kivra::App
