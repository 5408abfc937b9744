#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>
#include <numbers>
#include <span>

#include "engine/ui/text/distance_field.h"

namespace Kivra::Engine {
namespace {

constexpr int kCellsPerRow = GlyphAtlas::kSize / kFieldSize;
constexpr int kCellCount = kCellsPerRow * kCellsPerRow;
constexpr int kDiscCell = 0;
constexpr int kDiscEdges = 64;
/// The room in a cell for the shape itself. It holds one em; the few glyphs that are larger are shrunk to fit.
constexpr float kShapeTexels = kFieldSize - 2 * kFieldSpread;

std::vector<Edge> DiscOutline() {
    const auto corner = [](int index) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index % kDiscEdges) / kDiscEdges;
        return Vec2(std::cos(angle), std::sin(angle));
    };
    std::vector<Edge> outline;
    outline.reserve(kDiscEdges);
    for (int i = 0; i < kDiscEdges; ++i) outline.push_back({corner(i), corner(i + 1)});
    return outline;
}

Rect BoundsOf(std::span<const Edge> outline) {
    Rect bounds{outline.front().From, outline.front().From};
    for (const Edge& edge : outline) bounds = {glm::min(bounds.Min, edge.To), glm::max(bounds.Max, edge.To)};
    return bounds;
}

}  // namespace

GlyphAtlas::GlyphAtlas()
    : _texture(std::make_shared<Texture>(Image(kSize, kSize, PixelFormat::Gray), Sampling::DistanceField)) {
    _disc = Fill(kDiscCell, DiscOutline());
}

AtlasShape GlyphAtlas::Find(FontWeight weight, GlyphIndex glyph) {
    const Key key = static_cast<Key>(weight) << 16 | glyph;
    auto entry = _entries.find(key);
    if (entry == _entries.end()) {
        const int cell = TakeCell();
        if (cell == kDiscCell) return {{{0.1f, 0.15f}, {0.5f, 0.55f}}, _disc.Uv};
        entry = _entries.emplace(key, Entry{Fill(cell, Font::Get(weight).Outline(glyph)), cell}).first;
    }
    entry->second.LastFrame = _frame;
    return entry->second.Shape;
}

int GlyphAtlas::TakeCell() {
    if (const int unused = static_cast<int>(_entries.size()) + 1; unused < kCellCount) return unused;
    if (_lastFullFrame == _frame) return kDiscCell;

    const auto oldest =
        std::ranges::min_element(_entries, {}, [](const auto& entry) { return entry.second.LastFrame; });
    if (oldest->second.LastFrame == _frame) {
        _lastFullFrame = _frame;
        return kDiscCell;
    }
    return _entries.extract(oldest).mapped().Cell;
}

AtlasShape GlyphAtlas::Fill(int cell, std::vector<Edge> outline) {
    if (outline.empty()) return {};
    const Rect bounds = BoundsOf(outline);
    const float scale = kShapeTexels / std::max({1.0f, bounds.Width(), bounds.Height()});
    const auto toTexels = [&](const Vec2& point) { return (point - bounds.Min) * scale + Vec2(kFieldSpread); };
    for (Edge& edge : outline) edge = {toTexels(edge.From), toTexels(edge.To)};

    const DistanceField field = MakeDistanceField(outline);
    const glm::ivec2 corner = glm::ivec2(cell % kCellsPerRow, cell / kCellsPerRow) * kFieldSize;
    Image& image = _texture->Edit();
    for (int row = 0; row < kFieldSize; ++row) {
        std::copy_n(&field[row * kFieldSize], kFieldSize, &image.Row(kSize - 1 - corner.y - row)[corner.x]);
    }

    // The quad stops a texel short of the spread, so that filtering never reads the next cell.
    const Vec2 margin((kFieldSpread - 1) / scale);
    const Rect quad{bounds.Min - margin, bounds.Max + margin};
    const auto toUv = [&](const Vec2& point) { return (Vec2(corner) + toTexels(point)) / Vec2(kSize); };
    return {quad, {toUv(quad.Min), toUv(quad.Max)}};
}

}  // namespace Kivra::Engine
