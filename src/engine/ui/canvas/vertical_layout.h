#pragma once

#include "engine/ui/canvas/element.h"

namespace Kivra::Engine {

/// Stacks its node's active children from the top, in their order. Each fills the width and keeps the height that is
/// its `Place.Size.y`. Unless its own rectangle stretches with its parent's height, it becomes as tall as the stack.
class VerticalLayout final : public Widget {
public:
    static void Describe(Members& members);

    /// Between two rows, and around them all.
    float Spacing = 6;
    float Padding = 0;

private:
    void Prepare(Element& element) override;
    void Fit(Element& element) override;

    /// Answers the height of the stack.
    float Stack();
};

}  // namespace Kivra::Engine
