#pragma once

#include <array>

#include "engine/scene/node.h"

namespace Kivra::Engine {

// clang-format off
/// The roles that the bones of a humanoid model can have. EnumName gives a role's name.
enum class HumanBodyBones {
    Hips, Spine, Chest, UpperChest, Neck, Head, Jaw, LeftEye, RightEye,
    LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
    RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
    LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
    LeftThumbProximal, LeftThumbIntermediate, LeftThumbDistal,
    LeftIndexProximal, LeftIndexIntermediate, LeftIndexDistal,
    LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal,
    LeftRingProximal, LeftRingIntermediate, LeftRingDistal,
    LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal,
    RightShoulder, RightUpperArm, RightLowerArm, RightHand,
    RightThumbProximal, RightThumbIntermediate, RightThumbDistal,
    RightIndexProximal, RightIndexIntermediate, RightIndexDistal,
    RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal,
    RightRingProximal, RightRingIntermediate, RightRingDistal,
    RightLittleProximal, RightLittleIntermediate, RightLittleDistal,
    /// Not a role: the number of roles.
    Count,
};
// clang-format on

/// The same role on the right of the body, for a role of the left arm, hand or leg; any other role is its own.
constexpr HumanBodyBones RightSideOf(HumanBodyBones role) {
    using enum HumanBodyBones;
    const auto shifted = [role](HumanBodyBones left, HumanBodyBones right) {
        return static_cast<HumanBodyBones>(static_cast<int>(role) - static_cast<int>(left) + static_cast<int>(right));
    };
    if (role >= LeftUpperLeg && role <= LeftToes) return shifted(LeftUpperLeg, RightUpperLeg);
    if (role >= LeftShoulder && role <= LeftLittleDistal) return shifted(LeftShoulder, RightShoulder);
    return role;
}

/// Says which node of a model plays which role. It sits on the model's top node.
class HumanoidBoneMap : public Component {
public:
    static void Describe(Members& members);

    /// Empty when the role is not mapped, or is no role.
    const Ref<Node>& Bone(HumanBodyBones role) const;
    /// Throws std::out_of_range for what is no role.
    void SetBone(HumanBodyBones role, Ref<Node> bone);

    /// Maps every role to the first node of the model that is named after it.
    void MapByName();

    /// A map without hips describes no body.
    bool IsHumanoid() const { return static_cast<bool>(Bone(HumanBodyBones::Hips)); }

private:
    std::array<Ref<Node>, static_cast<std::size_t>(HumanBodyBones::Count)> _bones;
};

}  // namespace Kivra::Engine
