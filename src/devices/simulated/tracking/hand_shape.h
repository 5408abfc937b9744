#pragma once

#include "engine/device/hand_tracking.h"

namespace Kivra::Devices {

enum class Gesture {
    Open,
    /// The tips of the thumb and the index finger touch.
    Pinch,
    /// The middle finger's tip comes within 3 cm of the palm joint.
    Fist,
};

/// All that there is to choose about a simulated hand.
struct HandPosture {
    /// In the world. Without a rotation the fingers point along z and the palm faces down.
    Engine::Pose Wrist{};
    Devices::Gesture Gesture = Gesture::Open;
    /// With 0 the headset does not see the hand.
    float Confidence = 1;
};

/// An average adult's hand in that posture. Its bones keep their lengths in every gesture, and it points along the
/// wrist's z from where the fingertips meet in a pinch.
Engine::HandState ShapeHand(Engine::HandSide side, const HandPosture& posture);

/// Where that is, in the wrist's space.
Engine::Vec3 PinchPoint(Engine::HandSide side);

}  // namespace Kivra::Devices
