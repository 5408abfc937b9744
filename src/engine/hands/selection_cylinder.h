#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

enum class SelectionState { Off = 0, Selected = 1, Highlighted = 2 };

/// Makes the renderer on its node a light around something: hidden while off, and else in the state's colour.
class SelectionCylinder final : public Component {
public:
    static void Describe(Members& members);

    Color SelectedColor{1, 0.78f, 0.3f, 0.75f};
    Color HighlightedColor{0.55f, 0.8f, 1, 0.5f};

    SelectionState CurrentState() const { return _state; }
    void SetCurrentState(SelectionState state);

private:
    void Awake() override { SetCurrentState(_state); }

    SelectionState _state = SelectionState::Off;
};

}  // namespace Kivra::Engine
