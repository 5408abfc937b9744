/*
 * Computes the joints of a hand from its gesture, side and wrist. One right hand for each gesture
 * is laid out once in the wrist's space: fingers by chaining bones from the knuckle, the thumb by
 * solving for a bend that reaches a target. ShapeHand copies one of them, mirrors it for the left
 * side, and only then moves it into the world. The layout writes joints by position, so it relies
 * on HandJoint listing each finger's joints consecutively from metacarpal to tip.
 */
#include "devices/simulated/tracking/hand_shape.h"

#include <algorithm>
#include <span>

namespace Kivra::Devices {
namespace {

using namespace Engine;

// Everything here describes a right hand in its wrist's space: the thumb is on the side of -x.

struct FingerBones {
    HandJoint Metacarpal;
    Vec3 Base;
    Vec3 Knuckle;
    /// Degrees away from the thumb.
    float Splay;
    Vec3 Lengths;
};

constexpr FingerBones kFingers[] = {
    {HandJoint::IndexMetacarpal, {-0.012f, 0, 0.030f}, {-0.024f, 0, 0.092f}, -4, {0.040f, 0.024f, 0.022f}},
    {HandJoint::MiddleMetacarpal, {-0.002f, 0, 0.030f}, {-0.003f, 0, 0.095f}, 0, {0.044f, 0.028f, 0.024f}},
    {HandJoint::RingMetacarpal, {0.009f, 0, 0.030f}, {0.017f, 0, 0.089f}, 4, {0.040f, 0.026f, 0.023f}},
    {HandJoint::LittleMetacarpal, {0.019f, 0, 0.030f}, {0.035f, 0, 0.079f}, 9, {0.032f, 0.020f, 0.021f}},
};
constexpr Vec3 kThumbBase{-0.022f, -0.012f, 0.028f};
constexpr Vec3 kThumbLengths{0.043f, 0.034f, 0.028f};

// Degrees at a finger's three joints.
constexpr Vec3 kRelaxed{10, 14, 8};
constexpr Vec3 kPinched{45, 50, 25};
constexpr Vec3 kClenched{85, 100, 70};

std::span<Pose> JointsFrom(HandState& hand, HandJoint first) {
    return std::span(hand.Joints).subspan(static_cast<std::size_t>(first));
}

/// Lays out three bones and a tip, each bone bent towards the palm from the one before.
void LayOutChain(std::span<Pose> joints, Pose pose, const Vec3& lengths, const Vec3& bends) {
    for (int bone = 0; bone < 3; ++bone) {
        // Bends add up along the chain: the relaxed 10, 14 and 8 degrees put the bones at 10, 24
        // and 32 degrees.
        pose.Rotation = pose.Rotation * AngleAxis(bends[bone], kRight);
        joints[bone] = pose;
        pose.Position += pose.Rotation * kForward * lengths[bone];
    }
    joints[3] = pose;
}

void LayOutFinger(HandState& hand, const FingerBones& finger, const Vec3& bends) {
    const std::span<Pose> joints = JointsFrom(hand, finger.Metacarpal);
    // The metacarpal points at the knuckle, but the chain starts from the splay alone, so changing
    // the base does not turn the finger.
    joints[0] = {finger.Base, LookRotation(finger.Knuckle - finger.Base)};
    LayOutChain(joints.subspan(1), {finger.Knuckle, AngleAxis(finger.Splay, kUp)}, finger.Lengths, bends);
}

/// Bends both of the thumb's joints alike, as far as brings its tip to `target`.
void LayOutThumb(HandState& hand, const Vec3& target) {
    const float a = kThumbLengths.x;
    const float b = kThumbLengths.y;
    const float c = kThumbLengths.z;
    // The squared distance from base to tip is a quadratic in the cosine of the bend.
    const float half = b * (a + c);
    const float constant = b * b + (a - c) * (a - c) - LengthSquared(target - kThumbBase);
    // With both bends alike, the squared distance is 4ac cos² + 2b(a + c) cos + b² + (a - c)².
    // This is the larger root of that, set equal to the squared distance to the target.
    const float cosine = (std::sqrt(std::max(0.0f, half * half - 4 * a * c * constant)) - half) / (4 * a * c);
    // A target beyond the thumb's 0.105 m gives a cosine above 1, which is clamped to a straight
    // thumb that falls short. One too near stops at 90 degrees.
    const float bend = glm::degrees(std::acos(Clamp01(cosine)));

    const std::span<Pose> joints = JointsFrom(hand, HandJoint::ThumbMetacarpal);
    // A trial run at the origin shows in which direction the bent thumb's tip lies. The aim turns
    // that direction onto z and then z onto the target, and the second run lays out the final
    // joints.
    LayOutChain(joints, {}, kThumbLengths, {0, bend, bend});
    const Quat aim = LookRotation(target - kThumbBase, {-1, 0, 0}) * FromToRotation(joints[3].Position, kForward);
    LayOutChain(joints, {kThumbBase, aim}, kThumbLengths, {0, bend, bend});
}

HandState LayOutHand(Gesture gesture) {
    HandState hand;
    for (const FingerBones& finger : kFingers)
        LayOutFinger(hand, finger, gesture == Gesture::Fist ? kClenched : kRelaxed);
    if (gesture == Gesture::Pinch) {
        LayOutFinger(hand, kFingers[0], kPinched);
        // The thumb reaches for the index fingertip, so that finger must already have been laid
        // out again in its pinched form. The target is 6 mm nearer the wrist along z.
        LayOutThumb(hand, hand[HandJoint::IndexTip].Position - Vec3(0, 0, 0.006f));
        hand.Pinches.set(static_cast<std::size_t>(Finger::Index));
    } else {
        LayOutThumb(hand, gesture == Gesture::Fist ? Vec3(-0.018f, -0.06f, 0.085f) : Vec3(-0.072f, -0.04f, 0.112f));
    }
    // The wrist is the origin, so this is halfway from it to the middle finger's knuckle.
    hand[HandJoint::Palm].Position = hand[HandJoint::MiddleProximal].Position / 2.0f;
    return hand;
}

const HandState& RightHand(Gesture gesture) {
    // Built on the first call and indexed by the gesture's value, so the order must match the
    // enum, and a new gesture needs an entry or `at` throws.
    static const std::array hands{LayOutHand(Gesture::Open), LayOutHand(Gesture::Pinch), LayOutHand(Gesture::Fist)};
    return hands.at(static_cast<std::size_t>(gesture));
}

Pose OnSide(HandSide side, const Pose& right) {
    if (side == HandSide::Right) return right;
    const auto& [position, rotation] = right;
    // Mirroring across x = 0 keeps turns about x and reverses those about y and z. Fingers still
    // curl towards the palm, while a splay of 9 degrees becomes -9.
    return {{-position.x, position.y, position.z}, QuatFromXyzw(rotation.x, -rotation.y, -rotation.z, rotation.w)};
}

}  // namespace

Vec3 PinchPoint(HandSide side) { return OnSide(side, RightHand(Gesture::Pinch)[HandJoint::IndexTip]).Position; }

HandState ShapeHand(HandSide side, const HandPosture& posture) {
    // Written as a negation so that a confidence that is no number also counts as an unseen hand.
    if (!(posture.Confidence > 0)) return {};
    const auto toWorld = [&wrist = posture.Wrist](const Pose& local) {
        return Pose{wrist.Position + wrist.Rotation * local.Position, wrist.Rotation * local.Rotation};
    };
    HandState hand = RightHand(posture.Gesture);
    hand.Confidence = Clamp01(posture.Confidence);
    for (Pose& joint : hand.Joints) joint = toWorld(OnSide(side, joint));
    hand.Pointer = toWorld({.Position = PinchPoint(side)});
    return hand;
}

}  // namespace Kivra::Devices
