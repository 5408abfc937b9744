/*
 * Turns a hand's pinch into a tool's input, and a tool's distance into an interactable's state.
 * The triggers decide which tool an interactable holds. Its update then measures that tool and
 * raises StateChanged when the result differs from the last one.
 */
#include "engine/hands/interactable.h"

#include <utility>

#include "engine/physics/collider.h"
#include "engine/reflection/members.h"

namespace Kivra::Engine {

void InteractableTool::Update() {
    using enum ToolInputState;
    // The previous state tells a new pinch from a held one: two pinched updates and a release give
    // Down, DownStay, Up, then Inactive.
    if (_hand && _hand->IsFingerPinching(Finger::Index)) {
        _inputState = IsInputHeld() ? PrimaryInputDownStay : PrimaryInputDown;
    } else {
        _inputState = IsInputHeld() ? PrimaryInputUp : Inactive;
    }
}

void Interactable::Describe(Members& members) {
    members.Field("ContactDistance", &Interactable::ContactDistance);
    members.Property("State", &Interactable::State);
}

void Interactable::OnTriggerEnter(Collider& other) {
    if (!_tool) _tool = other.GetNode().GetComponent<InteractableTool>();
}

void Interactable::OnTriggerExit(Collider& other) {
    if (_tool == other.GetNode().GetComponent<InteractableTool>()) _tool = nullptr;
}

void Interactable::Update() {
    const InteractableState state = Measure();
    // The new state is stored before the event goes out, so a listener that reads State() already
    // sees it.
    if (state != std::exchange(_state, state)) StateChanged.Raise(state, _tool);
}

InteractableState Interactable::Measure() const {
    using enum InteractableState;
    if (!_tool) return Default;
    if (glm::distance(_tool->GetNode().Position(), GetNode().Position()) > ContactDistance) return Proximity;
    return _tool->IsInputHeld() ? Action : Contact;
}

}  // namespace Kivra::Engine
