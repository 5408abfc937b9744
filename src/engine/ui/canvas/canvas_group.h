#pragma once

#include "engine/scene/component.h"

namespace Kivra::Engine {

/// Fades its node and everything below it on a canvas.
class CanvasGroup final : public Component {
public:
    static void Describe(Members& members);

    /// Multiplies the opacities. What is faded out altogether lets pointers through.
    float Alpha = 1;
};

}  // namespace Kivra::Engine
