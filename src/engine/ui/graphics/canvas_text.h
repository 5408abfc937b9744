#pragma once

#include <string>

#include "engine/ui/canvas/element.h"
#include "engine/ui/graphics/text_style.h"

namespace Kivra::Engine {

/// A text on a canvas. Writing it costs only the copy: it is laid out when it is drawn, and again only after a change.
class CanvasText : public Graphic {
public:
    static void Describe(Members& members);

    /// The text as it would be drawn in a rectangle this wide. Needs the font.
    const TextLayout& Layout(float width);

    /// UTF-8, well-formed or not.
    std::string Text;
    TextStyle Style;
    /// Makes its rectangle as tall as its lines, for a row of a layout or the content of a scroll view.
    bool FitsHeight = false;

protected:
    explicit CanvasText(bool hasColorTags) : _hasColorTags(hasColorTags) { BlocksPointers = false; }

private:
    void Measure(UiRect& frame) override;
    void Paint(Painter& painter, const Rect& area) override;

    bool _hasColorTags;
    TextLayout _layout;
};

/// Shows every character as it stands; for what people type and what comes from outside.
class PlainText final : public CanvasText {
public:
    PlainText() : CanvasText(false) {}
};

/// Colours what stands between `<color=red>` and `</color>`; see engine/ui/text/color_tags.h.
class RichText final : public CanvasText {
public:
    RichText() : CanvasText(true) {}
};

}  // namespace Kivra::Engine
