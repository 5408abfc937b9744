#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace Kivra::Engine {

enum class FontWeight : std::uint8_t { Regular, Bold };

/// A shape of one font. 0 is the box that stands for every character the font lacks.
using GlyphIndex = std::uint16_t;

/// A straight piece of a closed contour.
struct Edge {
    Vec2 From;
    Vec2 To;
};

/// One weight of the engine's typeface, DejaVu Sans. Lengths are in ems, y up from the baseline. Main thread only.
class Font {
public:
    /// From the top of a line to its baseline, and to the top of the next line. Capitals sit in the middle of it.
    static constexpr float kAscent = 0.98f;
    static constexpr float kLineHeight = 1.25f;

    /// Read from disk on first use. A file that cannot be read gives one error line, and a font of empty glyphs.
    static const Font& Get(FontWeight weight);
    /// How many font files this process has opened.
    static int LoadedCount();

    ~Font();

    GlyphIndex GlyphOf(char32_t character) const;
    float Advance(GlyphIndex glyph) const;
    /// What to add to the advance between these two.
    float Kerning(GlyphIndex left, GlyphIndex right) const;
    /// With its curves flattened. Empty for a blank.
    std::vector<Edge> Outline(GlyphIndex glyph) const;

private:
    struct Face;

    explicit Font(const char* path);

    std::unique_ptr<Face> _face;
};

}  // namespace Kivra::Engine
