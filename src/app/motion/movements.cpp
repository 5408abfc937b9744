#include "app/motion/movements.h"

#include <numbers>

namespace Kivra::App {

using namespace Engine;

namespace {

/// A moment of the dance, from 0 to 1 over its length.
struct Beat {
    /// Swings between `low` and `high`, `times` in one dance, starting `offset` of a swing after the middle.
    float Swing(float low, float high, int times, float offset = 0) const {
        const float angle = 2 * std::numbers::pi_v<float> * (Phase * static_cast<float>(times) + offset);
        return low + (high - low) * (1 + std::sin(angle)) / 2;
    }

    float Phase;
};

/// `lag` sets one side against the other.
ArmPose DancingArm(const Beat& beat, float lag) {
    ArmPose arm{.Raise = beat.Swing(20, 125, 2, lag),
                .Heading = beat.Swing(10, 60, 1, lag),
                .Twist = beat.Swing(-25, 60, 2, lag),
                .Elbow = beat.Swing(25, 95, 4, lag / 2),
                .Hand = {.Roll = beat.Swing(-60, 10, 2, lag), .Flex = beat.Swing(-20, 15, 4), .Spread = 7}};
    for (float& curl : arm.Hand.Curl) {
        curl = beat.Swing(0, 0.7f, 2, lag + 0.5f);
        lag -= 0.03f;
    }
    return arm;
}

/// The hip and the ankle make up for the knee, so that the sole stays level.
LegPose DancingLeg(const Beat& beat, float lag) {
    const float lift = std::pow(std::max(0.0f, beat.Swing(-1, 1, 4, lag)), 2.0f);
    const float knee = beat.Swing(14, 34, 8) + 60 * lift;
    return {.Raise = knee / 2 + 20 * lift, .Spread = 5, .Twist = 8, .Knee = knee, .Ankle = 35 * lift - knee / 2};
}

/// The braces around its draws below fix their order, and so the pose that a seed gives.
struct Dice {
    float operator()(float low, float high) const {
        return low + (high - low) * std::generate_canonical<float, 24>(Random);
    }

    /// Of an elbow or a knee.
    float Hinge() const {
        const float kind = (*this)(0, 1);
        if (kind < 0.15f) return 0;
        return kind < 0.4f ? (*this)(-15, 10) : (*this)(10, 160);
    }

    std::mt19937& Random;
};

ArmPose RandomArm(const Dice& dice) {
    ArmPose arm{dice(0, 180), dice(-70, 130), dice(-90, 90), dice.Hinge(), {dice(-90, 90), dice(-70, 80)}};
    for (float& curl : arm.Hand.Curl) curl = dice(-0.1f, 1);
    arm.Hand.Spread = dice(0, 12);
    return arm;
}

LegPose RandomLeg(const Dice& dice) {
    return {dice(-45, 140), dice(-20, 80), dice(-45, 70), dice.Hinge(), dice(-30, 55)};
}

}  // namespace

HumanPose Dancing(float seconds) {
    const Beat beat{seconds / kDanceSeconds};
    return {.Position = {beat.Swing(-0.06f, 0.06f, 4), 0, 0},
            .Pelvis = {0, beat.Swing(-25, 25, 1), 0},
            .Chest = {beat.Swing(0, 8, 8), beat.Swing(-18, 18, 2), beat.Swing(-9, 9, 2, 0.05f)},
            .Head = {beat.Swing(-8, 6, 8, 0.1f), beat.Swing(-25, 25, 2, 0.15f), 0},
            .LeftArm = DancingArm(beat, 0.5f),
            .RightArm = DancingArm(beat, 0),
            .LeftLeg = DancingLeg(beat, 0),
            .RightLeg = DancingLeg(beat, 0.5f)};
}

HumanPose RandomPose(std::mt19937& random) {
    const Dice dice{random};
    const float tumble = dice(0, 1) < 0.3f ? 180.0f : 25.0f;
    return {.Position = {dice(-4, 4), dice(0, 1.5f), dice(-4, 4)},
            .Pelvis = {dice(-tumble, tumble), dice(-180, 180), dice(-tumble, tumble)},
            .Chest = {dice(-35, 75), dice(-60, 60), dice(-40, 40)},
            .Head = {dice(-55, 50), dice(-75, 75), dice(-35, 35)},
            .LeftArm = RandomArm(dice),
            .RightArm = RandomArm(dice),
            .LeftLeg = RandomLeg(dice),
            .RightLeg = RandomLeg(dice)};
}

Physique RandomPhysique(std::mt19937& random) {
    const Dice dice{random};
    return {dice(1.2f, 2), dice(0.85f, 1.15f), dice(0.85f, 1.2f), dice(0.9f, 1.1f), dice(0.9f, 1.1f), dice(0.9f, 1.1f)};
}

}  // namespace Kivra::App
