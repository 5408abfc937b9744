#include "engine/ui/text/distance_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kivra::Engine {
namespace {

/// The first row or column whose centre is not before `coordinate`; kFieldSize when there is none.
int FirstTexelFrom(float coordinate) {
    return static_cast<int>(std::clamp<float>(std::ceil(coordinate - 0.5f), 0, kFieldSize));
}

/// Lowers the squared distances of the texels within a spread of the edge. The others cannot tell the difference.
void MeasureFrom(const Edge& edge, float* squared) {
    const Vec2 along = edge.To - edge.From;
    const float inverseLengthSquared = 1 / std::max(glm::dot(along, along), 1e-12f);
    const Vec2 low = glm::min(edge.From, edge.To) - Vec2(kFieldSpread);
    const Vec2 high = glm::max(edge.From, edge.To) + Vec2(kFieldSpread);
    const int firstColumn = FirstTexelFrom(low.x);
    const int endColumn = FirstTexelFrom(high.x);
    for (int row = FirstTexelFrom(low.y), endRow = FirstTexelFrom(high.y); row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            const float x = static_cast<float>(column) + 0.5f - edge.From.x;
            const float y = static_cast<float>(row) + 0.5f - edge.From.y;
            const float t = Clamp01((x * along.x + y * along.y) * inverseLengthSquared);
            const float dx = x - along.x * t;
            const float dy = y - along.y * t;
            float& nearest = squared[row * kFieldSize + column];
            nearest = std::min(nearest, dx * dx + dy * dy);
        }
    }
}

/// Notes where the edge crosses each row, so that a running sum along the row gives the winding number.
void MarkCrossings(const Edge& edge, int* crossings) {
    const int direction = edge.To.y > edge.From.y ? 1 : -1;
    const int endRow = FirstTexelFrom(std::max(edge.From.y, edge.To.y));
    for (int row = FirstTexelFrom(std::min(edge.From.y, edge.To.y)); row < endRow; ++row) {
        const float t = (static_cast<float>(row) + 0.5f - edge.From.y) / (edge.To.y - edge.From.y);
        const int column = FirstTexelFrom(std::lerp(edge.From.x, edge.To.x, t));
        if (column < kFieldSize) crossings[row * kFieldSize + column] += direction;
    }
}

}  // namespace

DistanceField MakeDistanceField(std::span<const Edge> outline) {
    DistanceField field;
    std::vector<float> squared(field.size(), kFieldSpread * kFieldSpread);
    std::vector<int> crossings(field.size(), 0);
    for (const Edge& edge : outline) {
        MeasureFrom(edge, squared.data());
        MarkCrossings(edge, crossings.data());
    }

    int winding = 0;
    for (std::size_t texel = 0; texel < field.size(); ++texel) {
        winding = (texel % kFieldSize == 0 ? 0 : winding) + crossings[texel];
        const float distance = std::sqrt(squared[texel]) / kFieldSpread;
        field[texel] = static_cast<std::uint8_t>(128 + 127.5f * (winding != 0 ? distance : -distance));
    }
    return field;
}

}  // namespace Kivra::Engine
