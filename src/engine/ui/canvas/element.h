#pragma once

#include <cstddef>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

class Graphic;
class Painter;
class UiRect;
class Widget;

/// A node of a canvas for the length of one arrangement. The pointers may be null, but for Owner.
struct Element {
    /// It has a graphic that is neither disabled, faded out nor clipped to nothing.
    bool IsSeen() const;

    Node* Owner;
    UiRect* Frame;
    Graphic* Look;
    Widget* Behaviour;
    /// The parent's index among the elements; the canvas's own node has none.
    std::size_t Parent;

    /// Its rectangle, and what its ancestors leave visible, both in the node's space.
    Rect Area;
    Rect Clip = kEverywhere;
    /// With the ancestors' multiplied in.
    float Alpha = 1;
    /// Added to the red, green and blue of its graphic.
    float Brightening = 0;
};

/// Something to see on a canvas. It fills its node's rectangle, over its parent and its earlier siblings. A node has
/// one at most.
class Graphic : public Component {
public:
    static void Describe(Members& members);

    /// The colour of an image or a text; it multiplies a picture's.
    Color Tint = kWhite;
    /// When false, pointers reach what is behind it.
    bool BlocksPointers = true;

    /// May set its rectangle's height from its width. Called only before drawing, so that pointing needs no font.
    virtual void Measure(UiRect& /*frame*/) {}
    /// `area` is in the node's space.
    virtual void Paint(Painter& painter, const Rect& area) = 0;
};

/// A layout or a control. It has no per-frame callback: it brings its parts up to date when its canvas is arranged, so
/// one that nobody sees costs nothing. A node has one at most. Neither call may change the hierarchy or raise events.
class Widget : public Component {
public:
    /// Parents first, before the children have their rectangles.
    virtual void Prepare(Element& /*element*/) {}
    /// Children and later siblings first, when everything has its width and the descendants have their heights.
    virtual void Fit(Element& /*element*/) {}
};

}  // namespace Kivra::Engine
