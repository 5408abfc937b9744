#pragma once

#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

/// Where a rectangle lies in its parent's. Lengths are in canvas units, x right and y up. The default fills the parent.
struct UiPlace {
    /// Two points of the parent, as fractions of it from its bottom left corner. The rectangle stretches with the area
    /// between them.
    Vec2 AnchorMin{0, 0};
    Vec2 AnchorMax{1, 1};
    /// The point of the rectangle, as a fraction of it, where its node stands, and about which it turns and scales.
    Vec2 Pivot{0.5f, 0.5f};
    /// From the same fraction of the anchored area to the pivot.
    Vec2 Position{0, 0};
    /// Added to the size of the anchored area; the whole size along an axis on which the anchors coincide.
    Vec2 Size{0, 0};

    /// The parent less a margin on each side.
    static UiPlace Inset(float left, float top, float right, float bottom);
    static UiPlace Inset(float margin) { return Inset(margin, margin, margin, margin); }
    /// Of a fixed size, with its point `anchor` at `offset` from the same point of the parent: (0, 1) is the top left.
    static UiPlace At(const Vec2& anchor, const Vec2& offset, const Vec2& size);
    /// A strip across the parent, `top` below its upper edge. In a VerticalLayout only the height counts.
    static UiPlace Row(float height, float top = 0, float sideMargin = 0);
    /// The parent's height between two fractions of its width, less a margin on each side.
    static UiPlace Column(float from, float to, float margin = 0);
};

/// Gives a node below a Canvas its rectangle. The canvas writes the node's local x and y from it whenever it is drawn
/// or pointed at; z, rotation and scale remain the node's own. A node without one shares its parent's rectangle.
class UiRect final : public Component {
public:
    static void Describe(Members& members);

    /// In the node's space, as the canvas last arranged it.
    const Rect& Area() const { return _area; }

    /// Takes its area from `parent`, which is in the parent node's space, and moves the node there. A place that is not
    /// finite gives an empty area.
    void Resolve(const Rect& parent);

    UiPlace Place;
    /// Descendants are neither drawn nor pointed at outside this rectangle.
    bool ClipsChildren = false;

private:
    Rect _area;
};

}  // namespace Kivra::Engine
