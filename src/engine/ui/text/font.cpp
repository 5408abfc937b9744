/*
 * Reads glyph numbers, metrics and outlines from a typeface through FreeType, all unscaled and
 * converted to ems. Outlines are flattened to straight edges by the Tracer callbacks. When loading
 * fails, the null face and the zero EmsPerUnit make every query come out as zero or empty, so
 * callers need no check of their own.
 */
#include "engine/ui/text/font.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "engine/core/log.h"

namespace Kivra::Engine {
namespace {

/// A curve of a glyph turns by at most a quarter, so this many pieces stay within a thousandth of an em or two.
constexpr int kPiecesPerCurve = 6;

// Counts attempts: a font that could not be read is included.
int loadedCount = 0;

/// Collects the edges of an outline as FreeType traces it. The typeface's curves are all quadratic.
struct Tracer {
    static Tracer& From(void* user) { return *static_cast<Tracer*>(user); }

    Vec2 ToEms(const FT_Vector* point) const { return Vec2(point->x, point->y) * EmsPerUnit; }

    void LineTo(const Vec2& point) {
        Edges.push_back({Pen, point});
        Pen = point;
    }

    // Blends start, control and end by t: at piece 3 of 6, t is 0.5 and the weights are 1/4, 1/2
    // and 1/4. The last piece goes to the exact end, so rounding opens no gap before the next
    // edge.
    void CurveTo(const Vec2& control, const Vec2& end) {
        const Vec2 start = Pen;
        for (int piece = 1; piece < kPiecesPerCurve; ++piece) {
            const float t = static_cast<float>(piece) / kPiecesPerCurve;
            LineTo(glm::mix(glm::mix(start, control, t), glm::mix(control, end, t), t));
        }
        LineTo(end);
    }

    // Must stay the first member, as Outline sets it by position.
    float EmsPerUnit;
    Vec2 Pen{0, 0};
    std::vector<Edge> Edges;
};

// A callback returns 0 to go on. The 1 for a cubic curve aborts the trace, and Outline then
// returns no edges.
constexpr FT_Outline_Funcs kTracing{
    .move_to =
        [](const FT_Vector* to, void* user) {
            Tracer::From(user).Pen = Tracer::From(user).ToEms(to);
            return 0;
        },
    .line_to =
        [](const FT_Vector* to, void* user) {
            Tracer& tracer = Tracer::From(user);
            tracer.LineTo(tracer.ToEms(to));
            return 0;
        },
    .conic_to =
        [](const FT_Vector* control, const FT_Vector* to, void* user) {
            Tracer& tracer = Tracer::From(user);
            tracer.CurveTo(tracer.ToEms(control), tracer.ToEms(to));
            return 0;
        },
    .cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) { return 1; },
};

}  // namespace

/// FreeType answers a call on a null face with an error and leaves its results at zero, which is the empty font.
struct Font::Face {
    // Closing the library also frees the faces opened from it, so Handle is not released
    // separately.
    ~Face() { FT_Done_FreeType(Library); }

    FT_Library Library = nullptr;
    FT_Face Handle = nullptr;
    float EmsPerUnit = 0;
};

// Each weight is loaded on its first request and kept until the program ends.
const Font& Font::Get(FontWeight weight) {
    if (weight == FontWeight::Bold) {
        static const Font bold(KIVRA_FONT_FOLDER "/DejaVuSans-Bold.ttf");
        return bold;
    }
    static const Font regular(KIVRA_FONT_FOLDER "/DejaVuSans.ttf");
    return regular;
}

int Font::LoadedCount() { return loadedCount; }

Font::Font(const char* path) : _face(std::make_unique<Face>()) {
    ++loadedCount;
    if (FT_Init_FreeType(&_face->Library) != 0 || FT_New_Face(_face->Library, path, 0, &_face->Handle) != 0) {
        Log::Error(fmt::format("Cannot read the font {}: its texts stay blank.", path));
        return;
    }
    // With 2048 units to the em, for instance, an advance of 1024 comes out as 0.5.
    _face->EmsPerUnit = 1.0f / _face->Handle->units_per_EM;
}

Font::~Font() = default;

GlyphIndex Font::GlyphOf(char32_t character) const {
    // FreeType gives 0, the missing glyph, for a character the face does not have.
    return static_cast<GlyphIndex>(FT_Get_Char_Index(_face->Handle, character));
}

float Font::Advance(GlyphIndex glyph) const {
    FT_Fixed advance = 0;
    FT_Get_Advance(_face->Handle, glyph, FT_LOAD_NO_SCALE, &advance);
    return static_cast<float>(advance) * _face->EmsPerUnit;
}

float Font::Kerning(GlyphIndex left, GlyphIndex right) const {
    FT_Vector kerning{};
    FT_Get_Kerning(_face->Handle, left, right, FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) * _face->EmsPerUnit;
}

std::vector<Edge> Font::Outline(GlyphIndex glyph) const {
    Tracer tracer{_face->EmsPerUnit};
    // The load overwrites the face's single glyph slot, so the outline must be traced before
    // another glyph is loaded. A glyph without contours, such as a space, gives the same empty
    // result as a failure.
    if (FT_Load_Glyph(_face->Handle, glyph, FT_LOAD_NO_SCALE) != 0) return {};
    if (FT_Outline_Decompose(&_face->Handle->glyph->outline, &kTracing, &tracer) != 0) return {};
    return std::move(tracer.Edges);
}

}  // namespace Kivra::Engine
