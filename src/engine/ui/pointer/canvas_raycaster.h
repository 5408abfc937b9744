#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/pointer/pointer.h"

namespace Kivra::Engine {

struct CanvasHit {
    Ref<Node> Target;
    /// Metres along the pointer's ray; 0 on the screen.
    float Distance = 0;
};

/// Lets pointers reach the Canvas on its node. Without one a canvas is only to look at, and pointers pass through it.
class CanvasRaycaster final : public Component {
public:
    static void Describe(Members& members);

    /// When set, the only ray that reaches the canvas is the one whose LaserPointer is on this node. The mouse always
    /// does.
    Ref<Node> Laser;

    /// The frontmost graphic under the pointer that blocks it.
    std::optional<CanvasHit> Cast(const Pointer& pointer);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Kivra::Engine
