/*
 * Turns boxes, glyphs and pictures into textured quads for one canvas at a time. Begin empties the
 * buffers, SetLayer says how the next shapes are placed, clipped and tinted, and Quad, through
 * which they all pass, adds vertices to a run of one texture. Finish comes last, as its batches
 * point into the vertices and a further quad could move them.
 */
#include "engine/ui/canvas/painter.h"

#include <algorithm>
#include <array>

namespace Kivra::Engine {
namespace {

constexpr std::array<Vec2, 4> kCorners{Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
constexpr std::array<std::uint32_t, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

}  // namespace

// _indices is left alone: its pattern is the same for every canvas, so Finish only lengthens it.
void Painter::Begin() {
    _layer = {};
    _vertices.clear();
    _runs.clear();
    _batches.clear();
}

void Painter::Box(const Rect& area, float cornerRadius, const Color& color) {
    if (area.IsEmpty()) return;
    const AtlasShape& disc = _atlas.Disc();
    const Vec2 middle = disc.Uv.At({0.5f, 0.5f});
    // A 40 by 10 box with a radius of 8 gets 5. Without a radius, the middle of the disc fills the
    // box in one quad.
    const float radius = std::min({cornerRadius, area.Width() / 2, area.Height() / 2});
    if (!(radius > 0)) return Quad(area, {middle, middle}, _atlas.Picture(), color);

    // The disc is cut in four for the corners, and its middle lines are stretched between them.
    const Vec2 margin = (disc.Quad.Max - 1.0f) * radius;
    // The outer cuts reach past the area by the border that the disc's quad has outside its radius
    // of 1.
    const std::array cuts{area.Min - margin, area.Min + radius, area.Max - radius, area.Max + margin};
    const std::array uvs{disc.Uv.Min, middle, middle, disc.Uv.Max};
    for (std::size_t y = 0; y < 3; ++y) {
        for (std::size_t x = 0; x < 3; ++x) {
            Quad({{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}},
                 {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}}, _atlas.Picture(), color);
        }
    }
}

void Painter::Glyph(FontWeight weight, GlyphIndex glyph, const Vec2& pen, float em, const Color& color) {
    const AtlasShape shape = _atlas.Find(weight, glyph);
    Quad({pen + shape.Quad.Min * em, pen + shape.Quad.Max * em}, shape.Uv, _atlas.Picture(), color);
}

void Painter::Picture(const Rect& area, const TexturePtr& texture, const Color& tint) {
    Quad(area, {{0, 0}, {1, 1}}, texture, tint);
}

void Painter::Quad(const Rect& area, const Rect& uv, const TexturePtr& texture, const Color& color) {
    // Clipping cuts the quad itself, and the uv below follows: a quad from 0 to 10 that is seen
    // from 5 on starts at 0.5 of its uv.
    const Rect seen = area.Intersection(_layer.Clip);
    const float lift = _layer.Brightening;
    const Color tint{Clamp01(color.r + lift), Clamp01(color.g + lift), Clamp01(color.b + lift),
                     Clamp01(color.a * _layer.Alpha)};
    if (seen.IsEmpty() || tint.a == 0) return;

    // Only neighbours are joined, to keep the drawing order: textures A, A, B, A make three runs.
    if (_runs.empty() || _runs.back().Picture != texture) _runs.push_back({texture});
    ++_runs.back().QuadCount;
    for (const Vec2& corner : kCorners) {
        // Picked rather than computed, so that neighbouring quads share their corners to the bit.
        const Vec2 point(corner.x == 0 ? seen.Min.x : seen.Max.x, corner.y == 0 ? seen.Min.y : seen.Max.y);
        _vertices.push_back(
            {TransformPoint(_layer.Transform, {point, 0}), uv.At((point - area.Min) / area.Size()), tint});
    }
}

std::span<const Batch> Painter::Finish() {
    // Adds only the quads still lacking: the second one gets 4, 5, 6, 4, 6, 7.
    for (std::size_t quad = _indices.size() / kQuadIndices.size(); quad < _vertices.size() / kCorners.size(); ++quad) {
        for (const std::uint32_t index : kQuadIndices) {
            _indices.push_back(static_cast<std::uint32_t>(quad * kCorners.size()) + index);
        }
    }
    _batches.clear();
    std::span<const BatchVertex> rest = _vertices;
    for (const Run& run : _runs) {
        const auto vertices = rest.first(run.QuadCount * kCorners.size());
        // Each run counts from index 0 again, as its vertices are a span of their own.
        _batches.push_back({vertices, std::span(_indices).first(run.QuadCount * kQuadIndices.size()), run.Picture});
        rest = rest.subspan(vertices.size());
    }
    return _batches;
}

}  // namespace Kivra::Engine
