/*
 * Fits a character's size to tracked joints in two ways. UniformScale collects size ratios, moves
 * one factor on the root bone towards their median at intervals, and stops once it has enough.
 * NonUniformScale rescales the hips and then each limb bone from the top down, since every bone
 * inherits the scales above it. Both compare with lengths and scales taken at construction, so
 * build them while the character still has its own size.
 */
#include "characters/person/body_scale.h"

#include <algorithm>

#include "characters/joints/utils.h"
#include "characters/rig/character_bones.h"
#include "characters/settings/consumer_settings.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Kivra::Stage::SDK {

using namespace Engine;
using namespace Joints;

namespace {

/// How far the uniform factor moves towards each median.
constexpr float kUniformStep = 0.25f;

// Indexes are not checked; the callers here reach up to LAnkle, so at least 15 positions are
// needed.
float Between(std::span<const Vec3> joints, int a, int b) { return glm::distance(joints[a], joints[b]); }

}  // namespace

UniformScale::UniformScale(Node& rootBone, const CharacterBones& bones, const BoneLengths& lengths)
    : _rootBone(rootBone),
      _rootBoneInitialScale(rootBone.LocalScale()),
      _original(lengths),
      _originalShouldersSpan(glm::distance(bones.LeftShoulder->Position(), bones.RightShoulder->Position())) {}

bool UniformScale::Apply(std::span<const Vec3> joints, const ConsumerSettings& settings) {
    // Once the samples outnumber the limit, the factor is frozen until Reset. A limit of 10
    // therefore accepts 11 samples, the last of which triggers the final move.
    if (std::ssize(_samples) > settings.AutoScaleMaxSamples) return false;
    const float sample = Sample(joints);
    // A rejected sample is not stored, so it brings neither the next move nor the freeze closer.
    if (!std::isfinite(sample) || !Utils::InRange(sample, settings.MinAutoScale, settings.MaxAutoScale)) {
        Log::Info("Person.ApplyUniformScale[251]. Message: Ignoring scale, calculated scale is not valid: " +
                  ToText(sample));
        return false;
    }
    _samples.push_back(sample);

    const auto count = std::ssize(_samples);
    // A modulo of 0 turns off the intermediate moves, and testing it first avoids a division by
    // zero. With a modulo of 4 and a limit of 10, the factor moves at samples 4, 8 and 11.
    const bool isMultiple = settings.AutoScaleSamplesModulo != 0 && count % settings.AutoScaleSamplesModulo == 0;
    if (!isMultiple && count <= settings.AutoScaleMaxSamples) return false;

    // For an even count this is the upper of the two middle values. nth_element reorders the
    // samples, which is harmless because only their values and number matter.
    const auto median = _samples.begin() + count / 2;
    std::ranges::nth_element(_samples, median);
    // From 1 with a median of 1.2 the factor goes to 1.05, and with the same median next to
    // 1.0875. It multiplies the initial scale, so moves do not compound on the node.
    _factor += (*median - _factor) * kUniformStep;
    _rootBone->SetLocalScale(_rootBoneInitialScale * _factor);
    return true;
}

void UniformScale::Reset() {
    _rootBone->SetLocalScale(_rootBoneInitialScale);
    _samples.clear();
}

float UniformScale::Sample(std::span<const Vec3> joints) const {
    float limbs = 0;
    // Relies on the numbering of the joints, where elbow and wrist follow the shoulder, and knee
    // and ankle follow the hip.
    for (const int top : {LShoulder, RShoulder, LHip, RHip}) {
        const float tracked = Between(joints, top, top + 1) + Between(joints, top + 1, top + 2);
        limbs += tracked / (_original.To[top + 1] + _original.To[top + 2]);
    }
    // The shoulders weigh one half and each limb one eighth. A shoulder ratio of 1.2 with four
    // limbs at 1 gives 0.6 + 0.5 = 1.1.
    return 0.5f * Between(joints, LShoulder, RShoulder) / _originalShouldersSpan + 0.5f * 0.25f * limbs;
}

NonUniformScale::JointSamples::JointSamples(const Ref<Node>& joint)
    : Joint(joint), InitialLocalScale(joint->LocalScale()) {}

void NonUniformScale::JointSamples::AddSample(float sample, float smoothing) {
    // A bone of no length gives no ratio, and blending would keep that for good.
    if (!std::isfinite(sample)) return;
    // A Scale of exactly 1 counts as not yet sampled and takes the sample whole. Otherwise a
    // higher smoothing holds on longer: from 2 towards a sample of 1 with 0.9 gives 1.9, while 1
    // would never move.
    Scale = Scale == 1 ? sample : sample + (Scale - sample) * Clamp01(smoothing);
    Joint->SetLocalScale(InitialLocalScale * Scale);
}

NonUniformScale::NonUniformScale(const CharacterBones& bones, const BoneLengths& lengths)
    : _original(lengths),
      _hips(bones.Hips),
      _limbs{Limb{LShoulder, true, {bones.LeftShoulder, bones.LeftElbow}},
             Limb{LHip, false, {bones.LeftHip, bones.LeftKnee}},
             Limb{RShoulder, true, {bones.RightShoulder, bones.RightElbow}},
             Limb{RHip, false, {bones.RightHip, bones.RightKnee}}},
      _wrists{bones.LeftWrist, bones.RightWrist} {}

void NonUniformScale::Apply(std::span<const Vec3> joints, const ConsumerSettings& settings) {
    const float smoothing = settings.NonUniformBodyAutoScaleSmoothFactor;
    const float left = Between(joints, MidHip, LShoulder);
    const float right = Between(joints, MidHip, RShoulder);
    // Both sides must be plausible, since the hips take the average of the two ratios.
    if (Utils::InRange(left, settings.MinTorsoSpanInMeters, settings.MaxTorsoSpanInMeters) &&
        Utils::InRange(right, settings.MinTorsoSpanInMeters, settings.MaxTorsoSpanInMeters)) {
        _hips.AddSample(0.5f * left / _original.To[LShoulder] + 0.5f * right / _original.To[RShoulder], smoothing);
    }

    for (Limb& limb : _limbs) {
        // The limits are for a whole limb, so each of its two segments is held to half of them.
        const float shortest = (limb.IsArm ? settings.MinArmSpanInMeters : settings.MinLegSpanInMeters) / 2;
        const float longest = (limb.IsArm ? settings.MaxArmSpanInMeters : settings.MaxLegSpanInMeters) / 2;
        // A bone inherits the scales above it, so those are divided out.
        float inherited = _hips.Scale;
        int end = limb.Top + 1;
        for (JointSamples& segment : limb.Segments) {
            const float length = Between(joints, end - 1, end);
            if (Utils::InRange(length, shortest, longest)) {
                // With the hips at 1.25, an upper arm tracked at 0.45 against 0.3 gets 1.5 / 1.25
                // = 1.2 as its first sample. The forearm then inherits 1.5, so 0.3 against 0.25
                // gives 1.2 / 1.5 = 0.8.
                segment.AddSample(length / _original.To[end] / inherited, smoothing);
            }
            // Done even when the sample was skipped, because the bone still carries its earlier
            // scale and passes it on.
            inherited *= segment.Scale;
            ++end;
        }
    }
}

// The order is free, as each bone gets back its own local scale.
void NonUniformScale::Reset() {
    _hips.Reset();
    for (const Limb& limb : _limbs) {
        for (const JointSamples& segment : limb.Segments) segment.Reset();
    }
    for (const JointSamples& wrist : _wrists) wrist.Reset();
}

}  // namespace Kivra::Stage::SDK
