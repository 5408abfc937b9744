#pragma once

#include <array>
#include <optional>

#include "devices/simulated/tracking/hand_shape.h"
#include "engine/scene/component.h"

namespace Kivra::Devices {

/// The hands of a wearer whose head is the current scene's main camera. Left alone, they rest open in the lower part of
/// the view. Once the mouse has moved in a window, the right hand points through it from arm's length, pinches while
/// the left button is held and makes a fist while the middle one is.
///
///     const auto hands = std::make_shared<SimulatedHands>();
///     const Subscription installed = InstallDevice<IHandTracking>(hands);
///     hands->Drive(HandSide::Right, HandPosture{.Wrist = {{0, 1, 2}}, .Gesture = Gesture::Pinch});
class SimulatedHands final : public Engine::IHandTracking {
public:
    Engine::HandState GetHand(Engine::HandSide side) override;

    /// Holds a hand in a posture, whatever the head and the mouse do. With none it is let go.
    void Drive(Engine::HandSide side, const std::optional<HandPosture>& posture);

private:
    std::array<std::optional<HandPosture>, 2> _driven;
};

/// Lets a script on another machine drive a simulated hand by moving a node and setting fields by name: while
/// `IsDriving`, the hand's wrist is on this node. It does nothing where the installed hands are not simulated.
class HandPuppet final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::HandSide Side = Engine::HandSide::Right;
    bool IsDriving = false;
    bool IsPinching = false;
    /// A pinch goes first.
    bool IsFist = false;
    float Confidence = 1;

private:
    void Update() override;
    void OnDisable() override { Drive(std::nullopt); }
    void Drive(const std::optional<HandPosture>& posture);

    bool _hasHand = false;
};

}  // namespace Kivra::Devices
