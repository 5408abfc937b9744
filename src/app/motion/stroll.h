#pragma once

#include <vector>

#include "app/motion/human_pose.h"

namespace Kivra::App {

/// Somebody who walks along a circle, turns on the spot and waves, by a script that repeats.
///
/// The script moves only the body's place and heading. The feet follow in a steady rhythm: each is set down where the
/// body is about to be and stays there until its next step, so none slides whatever the script asks.
class Stroll {
public:
    /// One step of each foot.
    static constexpr float kStrideSeconds = 1.2f;

    /// Degrees are clockwise from above.
    struct Act {
        float Seconds;
        /// Along the circle.
        float Walk = 0;
        /// On the spot.
        float Turn = 0;
        bool Wave = false;
    };

    struct Script {
        Engine::Vec3 Centre;
        float Radius;
        /// Where on the circle it starts, from +z.
        float Bearing;
        /// How far it starts turned away from walking clockwise.
        float Turn;
        /// For a seamless loop they last a whole number of strides, and walk and turn whole circles in sum.
        std::vector<Act> Acts;
    };

    Stroll(Script script, const Physique& physique);

    float Seconds() const { return _seconds; }
    SkeletonJoints At(float seconds) const;

private:
    /// A place on the floor, and a heading.
    struct Stance {
        Engine::Vec3 Position;
        Engine::Quat Facing;
        /// From 0 to 1: how far the arm is up.
        float Wave = 0;
    };

    struct Foot {
        Engine::Vec3 Ankle;
        Engine::Quat Facing;
        /// Facing, with the roll from heel to toe.
        Engine::Quat Rotation;
    };

    Stance BodyAt(float seconds) const;
    // `side` is -1 for the left and +1 for the right.
    Stance Footprint(float side, float stride) const;
    Foot FootAt(float side, float seconds) const;
    HumanPose UpperBodyAt(float seconds, float pace) const;
    void PlaceLeg(SkeletonJoints& joints, float side, const Foot& foot) const;

    Script _script;
    Physique _physique;
    /// Standing straight at the origin; the lengths are measured on it.
    SkeletonJoints _rest;
    float _seconds = 0;
};

}  // namespace Kivra::App
