/*
 * Shows a selection state through the renderer on the same node: setting the state switches the
 * renderer on or off and picks one of two colours.
 */
#include "engine/hands/selection_cylinder.h"

#include "engine/reflection/members.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {

void SelectionCylinder::Describe(Members& members) {
    members.Field("SelectedColor", &SelectionCylinder::SelectedColor);
    members.Field("HighlightedColor", &SelectionCylinder::HighlightedColor);
    members.Property("CurrentState", &SelectionCylinder::CurrentState, &SelectionCylinder::SetCurrentState);
}

void SelectionCylinder::SetCurrentState(SelectionState state) {
    // Stored even when the node has no renderer. A changed colour field is applied at the next
    // call.
    _state = state;
    const auto light = GetNode().GetComponent<Renderer>();
    if (!light) return;
    light->SetEnabled(state != SelectionState::Off);
    light->OwnMaterial()->SetColor(state == SelectionState::Highlighted ? HighlightedColor : SelectedColor);
}

}  // namespace Kivra::Engine
