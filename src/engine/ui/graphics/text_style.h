#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/text/text_layout.h"

namespace Kivra::Engine {

class Painter;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextStyle {
    /// The size of an em, in canvas units.
    float FontSize = 16;
    FontWeight Weight = FontWeight::Regular;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Middle;
    /// Breaks the lines at the rectangle's width. What does not fit runs over the edges either way.
    bool Wraps = false;
};

/// Draws a laid-out text, aligned in `area`. Colour tags keep the opacity of `color`.
void PaintText(Painter& painter, const TextLayout& layout, const TextStyle& style, const Rect& area,
               const Color& color);

}  // namespace Kivra::Engine
