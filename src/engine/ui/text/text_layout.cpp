#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text/color_tags.h"
#include "engine/ui/text/utf8.h"

namespace Kivra::Engine {
namespace {

constexpr float kTabStopEms = 2;

/// Sets characters one after another, and breaks the lines.
class Typesetter {
public:
    Typesetter(const LayoutOptions& options, std::vector<PlacedGlyph>& glyphs, std::vector<TextLine>& lines)
        : _font(Font::Get(options.Weight)), _wrapWidth(options.WrapWidth), _glyphs(glyphs), _lines(lines) {}

    void Apply(const ColorTag& tag) {
        if (tag.Opens) {
            _colors.push_back(*tag.Opens);
        } else if (!_colors.empty()) {
            _colors.pop_back();
        }
    }

    void Set(char32_t character, std::size_t offset) {
        if (character == '\n') return EndLine(_glyphs.size());
        if (character < ' ' && character != '\t') return;

        PlacedGlyph glyph = Measure(character, offset);
        // Blanks hang over the edge, so that no line begins with the one that it was broken at.
        while (!glyph.IsBlank && !IsLineEmpty() && glyph.X + glyph.Advance > _wrapWidth) {
            EndLine(_wordStart > _lineStart ? _wordStart : _glyphs.size());
            glyph = Measure(character, offset);
        }
        _glyphs.push_back(glyph);
        if (glyph.IsBlank) _wordStart = _glyphs.size();
    }

    /// The glyphs from `end` on move to the start of the next line.
    void EndLine(std::size_t end) {
        std::size_t inked = end;
        while (inked > _lineStart && _glyphs[inked - 1].IsBlank) --inked;
        const float width = inked > _lineStart ? _glyphs[inked - 1].X + _glyphs[inked - 1].Advance : 0;
        _lines.push_back({_lineStart, end - _lineStart, width});

        _lineStart = end;
        const float shift = IsLineEmpty() ? 0 : _glyphs[end].X;
        for (PlacedGlyph& glyph : std::span(_glyphs).subspan(end)) glyph.X -= shift;
    }

private:
    bool IsLineEmpty() const { return _glyphs.size() == _lineStart; }

    PlacedGlyph Measure(char32_t character, std::size_t offset) const {
        const bool isBlank = character == ' ' || character == '\t';
        PlacedGlyph glyph{_font.GlyphOf(isBlank ? ' ' : character), isBlank, static_cast<std::uint32_t>(offset)};
        if (!IsLineEmpty()) {
            const PlacedGlyph& previous = _glyphs.back();
            glyph.X = previous.X + previous.Advance + _font.Kerning(previous.Index, glyph.Index);
        }
        glyph.Advance = character == '\t' ? kTabStopEms - std::fmod(glyph.X, kTabStopEms) : _font.Advance(glyph.Index);
        if (!_colors.empty()) glyph.TagColor = _colors.back();
        return glyph;
    }

    const Font& _font;
    float _wrapWidth;
    std::vector<PlacedGlyph>& _glyphs;
    std::vector<TextLine>& _lines;
    std::vector<Color> _colors;
    std::size_t _lineStart = 0;
    std::size_t _wordStart = 0;
};

}  // namespace

void TextLayout::Update(std::string_view text, const LayoutOptions& options) {
    text = text.substr(0, kMaxBytes);
    if (text == _text && options == _options) return;
    _text = text;
    _options = options;
    _glyphs.clear();
    _lines.clear();
    ++_revision;
    if (text.empty()) return;

    Typesetter typesetter(options, _glyphs, _lines);
    for (std::size_t offset = 0; offset < text.size();) {
        const std::string_view rest = text.substr(offset);
        if (const auto tag = options.HasColorTags && rest.front() == '<' ? ReadColorTag(rest) : std::nullopt) {
            typesetter.Apply(*tag);
            offset += tag->Length;
        } else {
            const DecodedCharacter character = DecodeUtf8(rest);
            typesetter.Set(character.Code, offset);
            offset += character.Length;
        }
    }
    typesetter.EndLine(_glyphs.size());
}

float TextLayout::CaretX(std::size_t offset) const {
    const auto next = std::ranges::lower_bound(_glyphs, offset, {}, &PlacedGlyph::Offset);
    if (next != _glyphs.end()) return next->X;
    return _glyphs.empty() ? 0 : _glyphs.back().X + _glyphs.back().Advance;
}

std::size_t TextLayout::OffsetAt(float x) const {
    const auto next = std::ranges::find_if(_glyphs, [x](const auto& glyph) { return x < glyph.X + glyph.Advance / 2; });
    return next != _glyphs.end() ? next->Offset : _text.size();
}

}  // namespace Kivra::Engine
