#pragma once

#include <array>
#include <span>

#include "engine/scene/node.h"
#include "host/hands/hand_bones.h"

namespace Kivra::Stage::SDK {

/// Poses a character's wrists and fingers from tracked hands. It sits beside the HumanoidBoneMap, and measures
/// everything from the hands as they are when it wakes.
///
/// A bone whose joints are not finite, or coincide, keeps its pose. Solving allocates nothing.
class HandIKSolver : public Engine::Component {
public:
    /// Throws NullReferenceError when the model lacks a bone of a hand.
    bool Initialize();

    /// Each hand is its 23 world positions in the order of HandJointType, or empty when it is not tracked; then its
    /// wrist stays as the last call left it. Any shorter hand throws std::out_of_range. `copyWristPosition` also moves
    /// the wrists, off the ends of the arms.
    void Solve(std::span<const Engine::Vec3> jointsLeft, std::span<const Engine::Vec3> jointsRight,
               bool copyWristPosition);

    /// Undoes what the hand auto-scale did.
    void ResetHandsScale();

    /// Empty before Initialize.
    const Engine::Ref<Engine::Node>& GetLeftJoint(HandJointType joint) const;
    const Engine::Ref<Engine::Node>& GetRightJoint(HandJointType joint) const;

    /// The frame of a palm: x towards the index knuckle, y from the wrist to between the knuckles.
    static Engine::Quat GetWristRotation(const Engine::Vec3& wrist, const Engine::Vec3& index,
                                         const Engine::Vec3& pinky);
    /// Of a model's hand, as it is posed now.
    static Engine::Quat GetWristRotation(const FingerJoints& hand);

private:
    struct Hand {
        void Bind(const FingerJoints& bones);
        void Solve(std::span<const Engine::Vec3> tracked, bool copyWristPosition);
        void AutoScale(std::span<const Engine::Vec3> tracked);
        float KnuckleWidth() const;

        /// By HandJointType, as are their local rotations in the bind pose.
        FingerJoints Joints;
        std::array<Engine::Quat, kHandJointCount> InitRotations{};
        /// The wrist bone's rotation within the frame of the palm.
        Engine::Quat InitWristRotation = Engine::kNoRotation;
        /// Local, as the last solve left it.
        Engine::Quat PrevWristRotation = Engine::kNoRotation;
        Engine::Vec3 OriginalWristScale = Engine::kOne;
        float OriginalIndexPinkyDistance = 0;
    };

    void Awake() override;

    bool _initialized = false;
    Hand _left;
    Hand _right;
};

}  // namespace Kivra::Stage::SDK
