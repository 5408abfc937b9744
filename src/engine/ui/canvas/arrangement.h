#pragma once

#include <span>
#include <vector>

#include "engine/ui/canvas/element.h"

namespace Kivra::Engine {

enum class ArrangeFor { Pointing, Drawing };

/// Lays out the active nodes of one canvas. Its buffers are kept from one time to the next.
class Arrangement {
public:
    /// The elements from back to front, good until the scene next changes. `area` is in the space of `root`. A canvas
    /// further down is left to itself.
    std::span<const Element> Arrange(Node& root, const Rect& area, ArrangeFor purpose);

private:
    void Gather(Node& root);
    void Prepare();
    void Fit(ArrangeFor purpose);
    void Settle();

    std::vector<Element> _elements;
};

}  // namespace Kivra::Engine
