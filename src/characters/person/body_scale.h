#pragma once

#include <array>
#include <span>
#include <vector>

#include "characters/person/bone_lengths.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {

struct ConsumerSettings;

/// The limb joints. The vision server leaves a joint that it does not see at the origin, and a frame with one of these
/// there says nothing about the body's size.
inline constexpr std::array<int, 12> NoneZeroJointsForAutoScale{
    Joints::LShoulder, Joints::LElbow, Joints::LWrist, Joints::LHip, Joints::LKnee, Joints::LAnkle,
    Joints::RShoulder, Joints::RElbow, Joints::RWrist, Joints::RHip, Joints::RKnee, Joints::RAnkle};

/// Scales a whole character by one factor. The factor moves towards the median of the first plausible samples and is
/// then frozen, so that the body does not breathe with the tracking noise.
class UniformScale {
public:
    /// Takes the character's present size as its own.
    UniformScale(Engine::Node& rootBone, const CharacterBones& bones, const BoneLengths& lengths);

    /// Takes one sample of the tracked joints. True when that changed the character.
    bool Apply(std::span<const Engine::Vec3> joints, const ConsumerSettings& settings);
    /// Restores the size and collects anew. The next move starts from the last factor.
    void Reset();

private:
    float Sample(std::span<const Engine::Vec3> joints) const;

    Engine::Ref<Engine::Node> _rootBone;
    Engine::Vec3 _rootBoneInitialScale;
    BoneLengths _original;
    float _originalShouldersSpan;
    std::vector<float> _samples;
    float _factor = 1;
};

/// Scales the torso and each limb segment by itself, with every sample, so that each reaches its tracked length.
class NonUniformScale {
public:
    /// Takes the character's present size as its own.
    NonUniformScale(const CharacterBones& bones, const BoneLengths& lengths);

    /// A segment of an implausible length keeps its scale.
    void Apply(std::span<const Engine::Vec3> joints, const ConsumerSettings& settings);
    /// Restores the sizes. The next samples are blended with the last factors.
    void Reset();

private:
    struct JointSamples {
        JointSamples(const Engine::Ref<Engine::Node>& joint);

        void AddSample(float sample, float smoothing);
        void Reset() const { Joint->SetLocalScale(InitialLocalScale); }

        Engine::Ref<Engine::Node> Joint;
        Engine::Vec3 InitialLocalScale;
        float Scale = 1;
    };

    struct Limb {
        /// The shoulder or hip joint; the limb's other two follow it in the skeleton.
        int Top;
        bool IsArm;
        /// The upper and the lower bone.
        std::array<JointSamples, 2> Segments;
    };

    BoneLengths _original;
    JointSamples _hips;
    std::array<Limb, 4> _limbs;
    /// Never sampled, but the hand solver scales them to suit the arms, so they are restored with the rest.
    std::array<JointSamples, 2> _wrists;
};

}  // namespace Kivra::Stage::SDK
