#pragma once

#include "engine/core/event.h"
#include "engine/hands/tracked_hand.h"
#include "engine/physics/collision_listener.h"

namespace Kivra::Engine {

/// Down and Up last for one frame.
enum class ToolInputState { Inactive = 0, PrimaryInputDown = 1, PrimaryInputDownStay = 2, PrimaryInputUp = 3 };

enum class InteractableState { Default = 0, Proximity = 1, Contact = 2, Action = 3 };

/// Lets the collider on its node, such as one on a fingertip, work interactables. Its input is the pinch of the
/// TrackedHand at or above its node.
class InteractableTool final : public Component {
public:
    ToolInputState InputState() const { return _inputState; }
    bool IsInputHeld() const {
        return _inputState == ToolInputState::PrimaryInputDown || _inputState == ToolInputState::PrimaryInputDownStay;
    }

private:
    void Awake() override { _hand = GetNode().Lineage().FirstComponent<TrackedHand>(); }
    void Update() override;

    Ref<TrackedHand> _hand;
    ToolInputState _inputState = ToolInputState::Inactive;
};

/// Something to work with a tool, one at a time. A tool is in proximity inside the trigger on this node, in contact
/// near the node itself, and acts while it is in contact with its input held.
class Interactable final : public Component, public ICollisionListener {
public:
    static void Describe(Members& members);

    /// Metres.
    float ContactDistance = 0.03f;

    InteractableState State() const { return _state; }
    /// With the tool that is there, if any.
    Event<InteractableState, const Ref<InteractableTool>&> StateChanged;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Update() override;

    InteractableState Measure() const;

    Ref<InteractableTool> _tool;
    InteractableState _state = InteractableState::Default;
};

}  // namespace Kivra::Engine
