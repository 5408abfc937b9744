#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/text/font.h"

namespace Kivra::Engine {

/// A shape's place in the atlas.
struct AtlasShape {
    /// What a quad must cover, margin included: for a glyph in ems from the pen, empty for a blank.
    Rect Quad;
    /// The texture coordinates of that quad.
    Rect Uv;
};

/// The distance fields of the glyphs in use, in one picture of fixed size. When it is full, the glyph that has gone
/// unused for longest makes room. It also holds a disc, from which plain and rounded rectangles are drawn, so that a
/// whole panel needs only this one texture.
class GlyphAtlas {
public:
    /// Texels along each side.
    static constexpr int kSize = 1024;

    GlyphAtlas();

    /// The glyphs found since the last call may be replaced from here on.
    void BeginFrame() { ++_frame; }

    /// When one frame asks for more glyphs than there is room for, the rest are the disc, shrunk to a dot.
    AtlasShape Find(FontWeight weight, GlyphIndex glyph);

    /// Of radius 1 about the origin.
    const AtlasShape& Disc() const { return _disc; }

    const TexturePtr& Picture() const { return _texture; }

private:
    using Key = std::uint32_t;

    struct Entry {
        AtlasShape Shape;
        int Cell;
        std::uint64_t LastFrame;
    };

    /// 0, the disc's, when every cell is needed in this frame.
    int TakeCell();
    AtlasShape Fill(int cell, std::vector<Edge> outline);

    TexturePtr _texture;
    std::unordered_map<Key, Entry> _entries;
    AtlasShape _disc;
    std::uint64_t _frame = 0;
    std::uint64_t _lastFullFrame = ~std::uint64_t{0};
};

}  // namespace Kivra::Engine
