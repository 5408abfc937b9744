#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/text/font.h"

namespace Kivra::Engine {

/// Everything but the text that decides where its glyphs go.
struct LayoutOptions {
    FontWeight Weight = FontWeight::Regular;
    /// Lines break at the last blank before this many ems, or within a word that has none.
    float WrapWidth = std::numeric_limits<float>::infinity();
    bool HasColorTags = false;

    bool operator==(const LayoutOptions&) const = default;
};

struct PlacedGlyph {
    GlyphIndex Index;
    bool IsBlank;
    /// Where its character begins in the text, in bytes.
    std::uint32_t Offset;
    /// Ems from the start of its line.
    float X;
    float Advance;
    /// From the innermost colour tag around it.
    std::optional<Color> TagColor;
};

struct TextLine {
    std::size_t FirstGlyph = 0;
    std::size_t GlyphCount = 0;
    /// In ems, without trailing blanks.
    float Width = 0;
};

/// A text broken into lines of glyphs, left to right. It is measured in ems, and so holds for any font size, place
/// and alignment. Line feeds and tabs act; other control characters take no room.
class TextLayout {
public:
    /// Only the start of a longer text is shown, so that no text can stall a frame.
    static constexpr std::size_t kMaxBytes = 32 * 1024;

    /// Lays the text out, unless it and the options are what they were the last time. An empty text needs no font.
    void Update(std::string_view text, const LayoutOptions& options);

    /// None for an empty text.
    std::span<const TextLine> Lines() const { return _lines; }
    std::span<const PlacedGlyph> Glyphs(const TextLine& line) const {
        return std::span(_glyphs).subspan(line.FirstGlyph, line.GlyphCount);
    }
    FontWeight Weight() const { return _options.Weight; }
    /// In ems.
    float Height() const { return static_cast<float>(_lines.size()) * Font::kLineHeight; }

    /// For a text of one line: where a caret before the byte at `offset` stands, and the offset nearest to `x`.
    float CaretX(std::size_t offset) const;
    std::size_t OffsetAt(float x) const;

    /// How many times the text has been laid out.
    std::uint64_t Revision() const { return _revision; }

private:
    std::string _text;
    LayoutOptions _options;
    std::vector<PlacedGlyph> _glyphs;
    std::vector<TextLine> _lines;
    std::uint64_t _revision = 0;
};

}  // namespace Kivra::Engine
