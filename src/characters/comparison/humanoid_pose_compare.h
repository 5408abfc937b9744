#pragma once

#include <span>
#include <vector>

#include "engine/animation/humanoid_bone_map.h"
#include "engine/render/overlay.h"

/// Scores how closely characters match the pose of a reference, whatever their place, heading and size. Every frame it
/// logs the score of Target and those of every tracked person.
class HumanoidPoseCompare final : public Kivra::Engine::Component, public Kivra::Engine::IOverlaySource {
public:
    using BoneMap = Kivra::Engine::HumanoidBoneMap;
    using Bone = Kivra::Engine::HumanBodyBones;

    /// From 1 for a perfect match down towards 0.
    struct Score {
        /// e to the minus mean difference.
        float Total = 1;
        /// e to the minus difference of each bone, in the order asked for.
        std::vector<float> PerBone;
    };

    /// The colours of the scores 0 and 1.
    struct Gradient {
        Kivra::Engine::Color Evaluate(float score) const;

        Kivra::Engine::Color Worst = Kivra::Engine::kRed;
        Kivra::Engine::Color Best = Kivra::Engine::kGreen;
    };

    static void Describe(Kivra::Engine::Members& members);

    Kivra::Engine::Ref<BoneMap> Source;
    Kivra::Engine::Ref<BoneMap> Target;
    /// Every frame, Target becomes the first person's character, or none.
    bool IsUseSkeletonConsumerModel = false;
    std::vector<Bone> BonesToCompare{Bone::LeftUpperArm,  Bone::LeftLowerArm,  Bone::LeftHand,      Bone::RightUpperArm,
                                     Bone::RightLowerArm, Bone::RightHand,     Bone::LeftUpperLeg,  Bone::LeftLowerLeg,
                                     Bone::LeftFoot,      Bone::RightUpperLeg, Bone::RightLowerLeg, Bone::RightFoot};
    /// For the overlay, which puts a ball on each compared bone of Target.
    Gradient GizmoGradient;

    // These three throw NullReferenceError for a character that lacks a bone they need.

    /// From the world into the body's frame: the origin between the hips, x towards the right hip, y towards the neck,
    /// and the torso's length as the unit. The zero matrix for a torso of no length.
    static Kivra::Engine::Mat4 GetNormalizeTransform(const BoneMap& character);
    /// By the bones' positions, in torso lengths. Throws std::invalid_argument without bones.
    static Score Compare(const BoneMap& a, const BoneMap& b, std::span<const Bone> bonesToCompare);
    /// The same by the directions from each bone's parent to it, in degrees.
    static Score AngleCompare(const BoneMap& a, const BoneMap& b, std::span<const Bone> bonesToCompare);

    void DrawOverlay(Kivra::Engine::Overlay& overlay) override;

private:
    void Update() override;

    bool HasHumanoids() const;
};
