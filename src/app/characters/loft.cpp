/*
 * Turns a row of sections into a skinned triangle surface. Add places a section's points at once,
 * with the frame, colour and weights set at that moment, so In, Paint and Follow must come before
 * the sections they are meant for. AppendTo later joins neighbouring rings with triangles and
 * takes its normals from NormalAt, which looks at the rings on either side.
 */
#include "app/characters/loft.h"

#include <algorithm>
#include <numbers>

namespace Kivra::App {

using namespace Engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

Loft::Loft(const Pose& frame, int sides, float squareness) : _frame(frame), _sides(sides), _squareness(squareness) {}

Loft& Loft::AddBall(const Vec3& radii) {
    // Twelve sides give 6 bands of 30 degrees: a point at either end and five rings between them.
    const std::size_t bands = _sides / 2;
    Add({-radii.y});
    for (std::size_t band = 1; band < bands; ++band) {
        const float angle = kPi * static_cast<float>(band) / static_cast<float>(bands);
        const Vec3 size = radii * std::sin(angle);
        Add({-radii.y * std::cos(angle), size.x, size.z, size.z});
    }
    return Add({radii.y});
}

Loft& Loft::Add(const Section& section) {
    // An exponent below 1 pushes points out towards the corners: at 45 degrees, 0.707 becomes 0.90
    // with a squareness of 0.7. The sign is put back afterwards, as a fractional power of a
    // negative number is NaN.
    const auto squared = [this](float value) {
        return std::copysign(std::pow(std::abs(value), 1 - _squareness), value);
    };
    Ring& ring = _rings.emplace_back(Ring{{}, section.Width == 0, _color, _weights});
    for (std::size_t side = 0; side < _sides; ++side) {
        const float angle = 2 * kPi * static_cast<float>(side) / static_cast<float>(_sides);
        const float depth = squared(std::cos(angle));
        const Vec3 point{-squared(std::sin(angle)) * section.Width, section.Y,
                         section.Z + depth * (depth > 0 ? section.Front : section.Back)};
        ring.Points.push_back(_frame.Position + _frame.Rotation * point);
    }
    return *this;
}

Loft& Loft::In(const Pose& frame) {
    _frame = frame;
    return *this;
}

Loft& Loft::Paint(const Color& color) {
    _color = color;
    return *this;
}

Loft& Loft::Follow(int bone, int other, float shareOfOther) {
    _weights = {{bone, other, 0, 0}, {1 - shareOfOther, shareOfOther, 0, 0}};
    return *this;
}

Vec3 Loft::NormalAt(std::size_t ring, std::size_t side) const {
    const std::vector<Vec3>& before = _rings[ring == 0 ? 0 : ring - 1].Points;
    const std::vector<Vec3>& here = _rings[ring].Points;
    const std::vector<Vec3>& after = _rings[std::min(ring + 1, _rings.size() - 1)].Points;
    if (_rings[ring].IsPoint) {
        // Straight out of the ring that it closes.
        const std::vector<Vec3>& rim = ring == 0 ? after : before;
        const Vec3 axis = glm::cross(rim[_sides / 3] - rim[0], rim[2 * _sides / 3] - rim[0]);
        return glm::normalize(ring == 0 ? axis : -axis);
    }
    const Vec3 along = Normalize(after[side] - before[side]);
    const Vec3 around = here[(side + 1) % _sides] - here[(side + _sides - 1) % _sides];
    // Side 0 is at the front and the sides run towards -x, so this product points outwards as long
    // as the sections rise along y.
    return Normalize(glm::cross(along, Normalize(around)));
}

void Loft::AppendRing(MeshData& mesh, std::size_t ring, const Color& color) const {
    for (std::size_t side = 0; side < _sides; ++side) {
        mesh.Positions.push_back(_rings[ring].Points[side]);
        mesh.Normals.push_back(NormalAt(ring, side));
        mesh.Colors.push_back(color);
        mesh.Skin.push_back(_rings[ring].Weights);
    }
}

void Loft::AppendTo(MeshData& mesh) const {
    const auto sides = static_cast<std::uint32_t>(_sides);
    for (std::size_t ring = 1; ring < _rings.size(); ++ring) {
        const Color& color = _rings[ring].Color;
        // Rings share their vertices until the colour changes. Then the lower ring is repeated in
        // the new colour but with its own weights, so the colour jumps while the surface stays
        // joined. Ring 1 needs the copy in any case, since the mesh may end with another loft's
        // vertices.
        if (ring == 1 || color != _rings[ring - 1].Color) AppendRing(mesh, ring - 1, color);
        const auto upper = static_cast<std::uint32_t>(mesh.Positions.size());
        const std::uint32_t lower = upper - sides;
        AppendRing(mesh, ring, color);
        for (std::uint32_t side = 0; side < sides; ++side) {
            const std::uint32_t next = (side + 1) % sides;
            // Of the two triangles between neighbouring sides, the one with an edge on a closing
            // point would have no area, so it is left out.
            if (!_rings[ring - 1].IsPoint)
                mesh.Indices.insert(mesh.Indices.end(), {lower + side, upper + side, lower + next});
            if (!_rings[ring].IsPoint)
                mesh.Indices.insert(mesh.Indices.end(), {lower + next, upper + side, upper + next});
        }
    }
}

}  // namespace Kivra::App
