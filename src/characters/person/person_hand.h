#pragma once

#include <array>
#include <vector>

#include "characters/person/tracked_joints.h"
#include "engine/animation/humanoid_bone_map.h"
#include "host/hands/hand_joints.h"

namespace Kivra::Stage::SDK {

class LimitRotations;

/// Turns one hand of a character after the 21 joints that the vision server tracks of it.
class PersonHand {
public:
    /// Takes the pose that the character has now as its bind pose. Throws when a bone or a fingertip is missing.
    PersonHand(const Engine::HumanoidBoneMap& character, HandType side);

    /// Fills this hand's finger segments into `lengths`.
    void Measure(BoneLengths& lengths) const;

    /// Lays the palm on the tracked one. A palm without an extent, or one that is not finite, leaves it as it is.
    void RotateWrist(const HandShape& shape) const;
    /// Points each finger bone along its segment, by the shortest turn from its bind pose. A segment of no length
    /// gives the bind pose, and one that is not finite leaves its bone as it is.
    void RotateFingers(const HandShape& shape) const;
    /// Clamps the wrist and the finger bones that came with a LimitRotations.
    void ApplyLimits() const;
    /// Back to the bind pose, along with the bones that the fingers hang from.
    void ResetRotations() const;

    const Engine::Ref<Engine::Node>& Wrist() const { return _joints[0].Bone; }

private:
    struct FingerJointInfo {
        Engine::Ref<Engine::Node> Bone;
        /// The bone that runs from the previous joint to this one.
        Engine::Ref<Engine::Node> Parent;
        /// Of Parent.
        Engine::Quat BindPoseLocalRotation;
    };

    HandType _side;
    std::array<FingerJointInfo, kJointsPerHand> _joints;
    std::vector<Engine::Ref<LimitRotations>> _limits;
    /// From the palm's frame to the hand bone's.
    Engine::Quat _wristRotation;
};

}  // namespace Kivra::Stage::SDK
