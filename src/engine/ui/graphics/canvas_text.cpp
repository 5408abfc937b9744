/*
 * Lays out a text on demand and paints it, with one cached layout shared by measuring, painting
 * and callers of Layout.
 */
#include "engine/ui/graphics/canvas_text.h"

#include "engine/reflection/members.h"
#include "engine/ui/canvas/ui_rect.h"

namespace Kivra::Engine {

void CanvasText::Describe(Members& members) {
    members.Field("Text", &CanvasText::Text);
    members.Stored(&CanvasText::Style);
    members.Field("FitsHeight", &CanvasText::FitsHeight);
    Graphic::Describe(members);
}

const TextLayout& CanvasText::Layout(float width) {
    LayoutOptions options{.Weight = Style.Weight, .HasColorTags = _hasColorTags};
    // Wrapping is in ems: 240 units at size 24 wrap at 10. A size of 0 would divide by zero, so it
    // sets no width.
    if (Style.Wraps && Style.FontSize > 0) options.WrapWidth = width / Style.FontSize;
    _layout.Update(Text, options);
    return _layout;
}

void CanvasText::Measure(UiRect& frame) {
    if (FitsHeight) frame.Place.Size.y = Layout(frame.Area().Width()).Height() * Style.FontSize;
}

void CanvasText::Paint(Painter& painter, const Rect& area) {
    PaintText(painter, Layout(area.Width()), Style, area, Tint);
}

}  // namespace Kivra::Engine
