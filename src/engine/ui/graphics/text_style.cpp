#include "engine/ui/graphics/text_style.h"

#include "engine/ui/canvas/painter.h"

namespace Kivra::Engine {
namespace {

/// The share of the spare room that goes before the text: none, half or all.
template <class Alignment>
float ShareBefore(Alignment alignment) {
    return static_cast<float>(alignment) / 2;
}

}  // namespace

void PaintText(Painter& painter, const TextLayout& layout, const TextStyle& style, const Rect& area,
               const Color& color) {
    const float em = style.FontSize;
    const Rect& clip = painter.Clip();
    float top = area.Max.y - (area.Height() - layout.Height() * em) * ShareBefore(style.Vertical);
    for (const TextLine& line : layout.Lines()) {
        const Vec2 start(area.Min.x + (area.Width() - line.Width * em) * ShareBefore(style.Horizontal),
                         top - Font::kAscent * em);
        top -= Font::kLineHeight * em;
        // Glyphs that cannot be seen stay out of the atlas. None reaches further than this from its pen.
        const Vec2 reach(2 * em);
        const Rect near{clip.Min - reach, clip.Max + reach};
        if (start.y < near.Min.y || start.y > near.Max.y) continue;

        for (const PlacedGlyph& glyph : layout.Glyphs(line)) {
            const Vec2 pen(start.x + glyph.X * em, start.y);
            if (glyph.IsBlank || !near.Contains(pen)) continue;
            const Color ink = glyph.TagColor ? glyph.TagColor->WithAlpha(glyph.TagColor->a * color.a) : color;
            painter.Glyph(layout.Weight(), glyph.Index, pen, em, ink);
        }
    }
}

}  // namespace Kivra::Engine
