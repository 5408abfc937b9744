/*
 * Turns each tracked frame into joints that fit the character's proportions. Update keeps the last
 * rebuilt joints as the previous ones, stores the new frame, then places the body outward from the
 * hips and hangs the hands on the rebuilt wrists. Settle applies ground and smoothing and fills
 * gaps from the previous joints; Predict comes last and moves just the raw ones. The steps share
 * the buffers, so their order matters.
 */
#include "characters/person/tracked_joints.h"

#include <algorithm>
#include <stdexcept>

#include "characters/settings/consumer_settings.h"

namespace Kivra::Stage::SDK {

using namespace Engine;
using namespace Joints;

namespace {

/// A ground this low or lower is no ground.
constexpr float kNoGround = -100;
/// The newest gap's share of the momentum.
constexpr float kMomentumGain = 0.35f;

Vec3 Midpoint(const Vec3& a, const Vec3& b) { return (a + b) / 2.0f; }

/// Coordinate by coordinate.
Vec3 FiniteOr(Vec3 value, const Vec3& fallback) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(value[axis])) value[axis] = fallback[axis];
    }
    return value;
}

/// Lays tracked segments end to end with other lengths.
struct SegmentRebuild {
    /// The parent must have been placed. A segment without a direction puts the child on its parent.
    void SetPose(int parent, int child, float lengthScale = 1) const {
        const Vec3 segment = Source[child] - Source[parent];
        // With a source segment from (0, 0, 0) to (0, 2, 0), a length of 0.5 and the parent placed
        // at (1, 0, 0), the child lands at (1, 0.5, 0). If either end is not finite the child is
        // copied as tracked, and Settle later fills in what is bad.
        Target[child] = KeepsLengths || !IsFinite(segment)
                            ? Source[child]
                            : Target[parent] + Normalize(segment) * (Lengths[child] * lengthScale);
    }

    std::span<Vec3> Target;
    std::span<const Vec3> Source;
    std::span<const float> Lengths;
    bool KeepsLengths;
};

HandShape RebuildHand(std::span<const Vec3> tracked, std::span<const float> lengths, bool keepsLengths) {
    HandShape shape;
    shape[0] = kZero;
    const auto place = [&](int parent, int child) {
        const Vec3 segment = tracked[child] - tracked[parent];
        // A bad segment is added as it is, so the joints further along that finger become
        // non-finite too, and a bad wrist spoils the whole hand.
        shape[child] =
            shape[parent] + (keepsLengths || !IsFinite(segment) ? segment : Normalize(segment) * lengths[child]);
    };
    for (std::size_t pair = 0; pair < HandStrips.size(); pair += 2) {
        // The strip's first joint must be placed before the loop builds on it. A strip from 1 to 4
        // then places 2 from 1, 3 from 2 and 4 from 3.
        place(HandWristPairs[pair], HandWristPairs[pair + 1]);
        for (int joint = HandStrips[pair]; joint < HandStrips[pair + 1]; ++joint) place(joint, joint + 1);
    }
    return shape;
}

}  // namespace

void TrackedJoints::Update(std::span<const Vec3> frame, const BoneLengths& lengths, const ConsumerSettings& settings) {
    if (std::ssize(frame) < CountWithoutHands) throw std::invalid_argument("A frame needs at least 25 joints.");
    // Any change in the number of joints counts as a first frame, such as hands appearing when 25
    // joints become 67.
    const bool isFirstFrame = frame.size() != _raw.size();
    if (isFirstFrame) Restart(frame);
    // Must come before the rebuild overwrites these. After a restart it copies the new frame
    // itself, so smoothing has no older pose to drag in.
    std::ranges::copy(_rebuilt, _previous.begin());
    std::ranges::copy(frame, _raw.begin());

    RebuildBody(lengths, settings);
    if (_hasHands) RebuildHands(lengths, settings, isFirstFrame);
    Settle(settings);
    // The rebuild has already read the raw joints, and the next frame overwrites them, so the push
    // does not add up from frame to frame.
    if (settings.PredictionWeight > 0) Predict(settings.PredictionWeight);
}

void TrackedJoints::Restart(std::span<const Vec3> frame) {
    for (auto* joints : {&_raw, &_rebuilt, &_previous, &_momentum}) joints->assign(frame.size(), kZero);
    // Later frames fall back on this one and blend with it, so it must be finite.
    std::ranges::transform(frame, _rebuilt.begin(), [](const Vec3& joint) { return FiniteOr(joint, kZero); });
    _hasHands = std::ssize(frame) >= CountWithHands;
}

void TrackedJoints::RebuildBody(const BoneLengths& lengths, const ConsumerSettings& settings) {
    const SegmentRebuild body{_rebuilt, _raw, lengths.To, settings.UseRawPositions};
    const auto rebuildLeg = [&](int hip, int knee, int ankle, int toe) {
        body.SetPose(MidHip, hip);
        body.SetPose(hip, knee);
        body.SetPose(knee, ankle);
        body.SetPose(ankle, toe);
        // Shifts the toe along the shin. With an upright shin, a scale of 1 and an offset of -0.1,
        // it drops by 0.1.
        _rebuilt[toe] += Normalize(_rebuilt[knee] - _rebuilt[ankle]) * (settings.FeetOffsetScale * lengths.FeetYOffset);
        // Halves the knee's movement, from 0.8 towards 1.0 giving 0.9. It waits until the ankle
        // and toe are placed, as they are built on the unsmoothed knee.
        _rebuilt[knee] = Midpoint(_rebuilt[knee], _previous[knee]);
    };
    const auto rebuildArm = [&](int shoulder, int elbow, int wrist) {
        body.SetPose(MidHip, shoulder);
        body.SetPose(shoulder, elbow, settings.ArmStretch);
        body.SetPose(elbow, wrist, settings.ArmStretch);
    };

    // The root of the body: the legs and shoulders are placed from it, so it has to be set first.
    _rebuilt[MidHip] = Midpoint(_raw[RHip], _raw[LHip]);
    rebuildLeg(RHip, RKnee, RAnkle, RBigToe);
    rebuildLeg(LHip, LKnee, LAnkle, LBigToe);
    rebuildArm(RShoulder, RElbow, RWrist);
    rebuildArm(LShoulder, LElbow, LWrist);

    _rebuilt[Neck] = Midpoint(_rebuilt[RShoulder], _rebuilt[LShoulder]);
    body.SetPose(Neck, Nose);
    body.SetPose(Nose, LEye);
    body.SetPose(Nose, REye);
    body.SetPose(LEye, LEar);
    body.SetPose(REye, REar);
}

void TrackedJoints::RebuildHands(const BoneLengths& lengths, const ConsumerSettings& settings, bool isFirstFrame) {
    constexpr std::array kBodyWrists{RWrist, LWrist};
    for (std::size_t side = 0; side < _hands.size(); ++side) {
        const int first = RightLeftOffset[side];
        HandShape shape =
            RebuildHand(Raw().subspan(first), std::span(lengths.To).subspan(first), settings.UseRawPositions);
        const Vec3 wrist = _rebuilt[kBodyWrists[side]];
        // Uses the shape before it is smoothed, because Settle smooths these world positions
        // itself.
        for (int joint = 0; joint < kJointsPerHand; ++joint) _rebuilt[first + joint] = wrist + shape[joint];

        if (settings.TemporalSmooth > 0 && !isFirstFrame) {
            std::ranges::transform(shape, _hands[side], shape.begin(), [&](const Vec3& now, const Vec3& before) {
                // A bad earlier joint is dropped, or blending would keep it non-finite in every
                // later frame.
                return IsFinite(before) ? Lerp(now, before, settings.TemporalSmooth) : now;
            });
        }
        _hands[side] = shape;
    }
}

void TrackedJoints::Settle(const ConsumerSettings& settings) {
    const float ground = settings.GetGroundY();
    const float smoothing = settings.TemporalSmooth;
    for (std::size_t i = 0; i < _rebuilt.size(); ++i) {
        Vec3& joint = _rebuilt[i];
        if (ground > kNoGround && joint.y < ground) joint.y = ground;
        if (smoothing > 0) joint = Lerp(joint, _previous[i], smoothing);
        // Patching follows the blend, which would spread a bad coordinate. The previous joints are
        // finite, so the result is as well.
        if (!IsFinite(joint)) joint = FiniteOr(joint, _previous[i]);
    }
    if (settings.HeadTemporalSmooth > 0) {
        // Comes on top of the general smoothing. With both at 0.5, a head joint keeps 0.75 of its
        // previous position.
        for (const int i : HeadJoints) _rebuilt[i] = Lerp(_rebuilt[i], _previous[i], settings.HeadTemporalSmooth);
    }
}

void TrackedJoints::Predict(float weight) {
    for (std::size_t i = 0; i < _raw.size(); ++i) {
        // From rest, a steady gap of 1 gives 0.35, then 0.35 + 0.65 * 0.35 = 0.5775, and goes on
        // towards 1.
        const Vec3 momentum = _momentum[i] + (_raw[i] - _previous[i] - _momentum[i]) * kMomentumGain;
        // One bad joint would otherwise stay in the average for good.
        if (!IsFinite(momentum)) continue;
        _momentum[i] = momentum;
        _raw[i] += momentum * weight;
    }
}

}  // namespace Kivra::Stage::SDK
