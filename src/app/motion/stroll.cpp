#include "app/motion/stroll.h"

#include <algorithm>
#include <numbers>

namespace Kivra::App {

using namespace Engine;
using namespace Stage::SDK::Joints;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// The share of a stride that a foot spends on the floor.
constexpr float kContact = 0.6f;
/// Metres a second, at which every motion of the walk has its full size.
constexpr float kFullPace = 0.7f;
constexpr float kHalfStance = 0.095f;
// Degrees.
constexpr float kToesOut = 6;
constexpr float kHeelStrike = -14;
constexpr float kPushOff = 30;

struct Leg {
    int Hip, Knee, Ankle, BigToe, SmallToe, Heel;
};

Leg LegOf(float side) {
    return side < 0 ? Leg{LHip, LKnee, LAnkle, LBigToe, LSmallToe, LHeel}
                    : Leg{RHip, RKnee, RAnkle, RBigToe, RSmallToe, RHeel};
}

/// From 0 to 1, at an even speed between a start and a stop that each take `ramp` of the time.
float Progress(float t, float ramp) {
    const auto start = [ramp](float u) { return u * u / (2 * ramp * (1 - ramp)); };
    if (t < ramp) return start(t);
    return t > 1 - ramp ? 1 - start(1 - t) : (t - ramp / 2) / (1 - ramp);
}

float Ease(float from, float to, float t) { return glm::smoothstep(from, to, t); }

/// A sine that is at `offset` of its period when a stride begins.
float Swing(float seconds, float perStride, float offset = 0) {
    return std::sin(2 * kPi * (seconds / Stroll::kStrideSeconds * perStride + offset));
}

/// `swing` is from -1, behind, to 1, in front; `wave` from 0, hanging, to 1, up and waving.
ArmPose ArmOf(float swing, float wave, float seconds) {
    const float ahead = 20 * swing - 2;
    const float aside = 7;
    const float waggle = Swing(seconds, 2);
    ArmPose arm{.Raise = glm::mix(std::hypot(ahead, aside), 88.0f, wave),
                .Heading = glm::mix(glm::degrees(std::atan2(ahead, aside)), 22.0f, std::sqrt(wave)),
                .Twist = 80 * wave,
                .Elbow = glm::mix(18 + 9 * swing, 80 + 22 * waggle, wave),
                .Hand = {.Roll = -5 * wave, .Spread = 4 + 6 * wave}};
    for (float& curl : arm.Hand.Curl) curl *= 1.4f * (1 - wave);
    return arm;
}

}  // namespace

Stroll::Stroll(Script script, const Physique& physique)
    : _script(std::move(script)), _physique(physique), _rest(JointsOf({}, physique)) {
    for (const Act& act : _script.Acts) _seconds += act.Seconds;
}

SkeletonJoints Stroll::At(float seconds) const {
    const Stance body = BodyAt(seconds);
    const float pace =
        glm::distance(BodyAt(seconds - 0.25f).Position, BodyAt(seconds + 0.25f).Position) * 2 / kFullPace;
    SkeletonJoints joints = JointsOf(UpperBodyAt(seconds, pace), _physique);

    // The hips are lowest while both feet are down, and lean over the foot that bears the weight.
    const float sink = 0.006f + pace * (0.02f + 0.011f * Swing(seconds, 2, 0.2f));
    const Vec3 hips{0.018f * pace * Swing(seconds, 1, -0.05f), _rest[MidHip].y - sink, 0};
    const Vec3 shift = hips - joints[MidHip];
    for (Vec3& joint : joints) joint = body.Position + body.Facing * (joint + shift);

    for (const float side : {-1.0f, 1.0f}) PlaceLeg(joints, side, FootAt(side, seconds));
    return joints;
}

Stroll::Stance Stroll::BodyAt(float seconds) const {
    seconds -= _seconds * std::floor(seconds / _seconds);
    float bearing = _script.Bearing;
    float turn = _script.Turn;
    float wave = 0;
    for (const Act& act : _script.Acts) {
        const float done = Progress(Clamp01(seconds / act.Seconds), std::min(0.5f, 0.7f / act.Seconds));
        bearing += act.Walk * done;
        turn += act.Turn * done;
        if (act.Wave) wave += Ease(0, 0.7f, seconds) * Ease(0, 0.7f, act.Seconds - seconds);
        seconds -= act.Seconds;
    }
    return {_script.Centre + AngleAxis(bearing, kUp) * kForward * _script.Radius, AngleAxis(bearing + 90 + turn, kUp),
            wave};
}

/// Under the body as it is halfway through the foot's contact. Stride 0 of the right foot begins at time 0.
Stroll::Stance Stroll::Footprint(float side, float stride) const {
    const Stance body = BodyAt((stride + (side < 0 ? 0.5f : 0) + kContact / 2) * kStrideSeconds);
    return {body.Position + body.Facing * kRight * (side * kHalfStance), body.Facing * AngleAxis(side * kToesOut, kUp)};
}

Stroll::Foot Stroll::FootAt(float side, float seconds) const {
    const float strides = seconds / kStrideSeconds - (side < 0 ? 0.5f : 0);
    const float stride = std::floor(strides);
    const float phase = strides - stride;
    const Stance last = Footprint(side, stride - 1);
    const Stance here = Footprint(side, stride);
    const Stance next = Footprint(side, stride + 1);
    const auto sizeOfStep = [](const Stance& from, const Stance& to) {
        return Clamp01(glm::distance(from.Position, to.Position) / (kFullPace * kStrideSeconds));
    };

    const float swing = Clamp01((phase - kContact) / (1 - kContact));
    const float travelled = Ease(0, 1, swing);
    const float size = sizeOfStep(here, next);
    const float pitch = kHeelStrike * sizeOfStep(last, here) * (1 - Ease(0, 0.13f, phase)) +
                        size * glm::mix(kPushOff * Ease(0.36f, kContact + 0.04f, phase), kHeelStrike, travelled);
    const float lift = 0.045f * Clamp01(4 * size + Angle(here.Facing, next.Facing) / 60) * std::sin(kPi * swing);

    // The foot rolls about its toes or its heel, which stay where they are.
    const Leg leg = LegOf(side);
    const Vec3 pivot = _rest[pitch > 0 ? leg.BigToe : leg.Heel] - _rest[leg.Ankle];
    const Quat facing = Slerp(here.Facing, next.Facing, travelled);
    const Quat rotation = facing * AngleAxis(pitch, kRight);
    const Vec3 flatAnkle = Lerp(here.Position, next.Position, travelled) + kUp * (_rest[leg.Ankle].y + lift);
    return {flatAnkle + facing * pivot - rotation * pivot, facing, rotation};
}

HumanPose Stroll::UpperBodyAt(float seconds, float pace) const {
    const Stance body = BodyAt(seconds);
    // 1 when the right foot is in front.
    const float swing = pace * Swing(seconds, 1, 0.25f);
    // The eyes lead a turn, and the shoulders follow them.
    const float lead = SignedAngle(body.Facing * kForward, BodyAt(seconds + 0.35f).Facing * kForward, kUp);
    const float breath = std::sin(2 * kPi * 6 * seconds / _seconds);
    return {.Pelvis = {0, -5 * swing, 0},
            .Chest = {3 * pace + 0.7f * breath, 9 * swing + 0.25f * lead, 4 * body.Wave},
            .Head = {2 * pace - 3 * body.Wave, -4 * swing + 0.55f * lead, 0},
            .LeftArm = ArmOf(swing, 0, seconds),
            .RightArm = ArmOf(-swing, body.Wave, seconds)};
}

/// Bends the knee, forwards, as far as it takes to get from the hip to the foot. What it cannot reach, it points at.
void Stroll::PlaceLeg(SkeletonJoints& joints, float side, const Foot& foot) const {
    const Leg leg = LegOf(side);
    const float thigh = glm::distance(_rest[leg.Hip], _rest[leg.Knee]);
    const float shin = glm::distance(_rest[leg.Knee], _rest[leg.Ankle]);
    const Vec3 hip = joints[leg.Hip];
    const Vec3 down = Normalize(foot.Ankle - hip);
    const float span = std::min(glm::distance(hip, foot.Ankle), 0.999f * (thigh + shin));
    const float along = (thigh * thigh - shin * shin + span * span) / (2 * span);
    const Vec3 forward = Normalize(glm::cross(foot.Facing * kRight, -down));

    joints[leg.Knee] = hip + down * along + forward * std::sqrt(thigh * thigh - along * along);
    joints[leg.Ankle] = hip + down * span;
    for (const int joint : {leg.BigToe, leg.SmallToe, leg.Heel}) {
        joints[joint] = joints[leg.Ankle] + foot.Rotation * (_rest[joint] - _rest[leg.Ankle]);
    }
}

}  // namespace Kivra::App
