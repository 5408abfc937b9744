/*
 * Turns a list of points into a flat band of triangles that faces the eye. Draw first has Trace
 * rebuild the cleaned path in world space, then asks HalfWidthAt for the offset at each point and
 * places one vertex on either side. The path is shared scratch space: WorldBounds refills it as
 * well, and HalfWidthAt is only valid after Trace.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/reflection/members.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {
namespace {

/// A corner sharper than 60 degrees is thinned rather than drawn out into a spike.
constexpr float kMinMitreCosine = 0.5f;

Vec4 ToVector(const Color& color) { return {color.r, color.g, color.b, color.a}; }

}  // namespace

void LineRenderer::Describe(Members& members) {
    members.Field("Points", &LineRenderer::Points);
    members.Field("UseWorldSpace", &LineRenderer::UseWorldSpace);
    members.Field("Width", &LineRenderer::Width);
    members.Field("Loop", &LineRenderer::Loop);
    members.Field("StartColor", &LineRenderer::StartColor);
    members.Field("EndColor", &LineRenderer::EndColor);
    Renderer::Describe(members);
}

Bounds LineRenderer::WorldBounds() const { return Trace(); }

Bounds LineRenderer::Trace() const {
    const Mat4 toWorld = UseWorldSpace ? kIdentity : GetNode().LocalToWorld();
    std::optional<Bounds> bounds;
    _path.clear();
    for (const Vec3& local : Points) {
        const Vec3 point = TransformPoint(toWorld, local);
        // Points that coincide would give a segment without a direction.
        if (!IsFinite(point) || (!_path.empty() && NearlyEqual(point, _path.back()))) continue;
        _path.push_back(point);
        Enclose(bounds, {point, Vec3(std::abs(Width) / 2)});
    }
    // A loop may repeat its first point at the end. Dropping it can leave two points, as with A,
    // B, A, and the line then counts as open.
    if (IsClosed() && NearlyEqual(_path.front(), _path.back())) _path.pop_back();
    return bounds.value_or(Bounds{GetNode().Position()});
}

// Offsets the point squarely to both the line and the sight. At a corner it follows the mean of
// the two sides, lengthened to keep the band's width: a right-angled turn seen face on has a
// cosine of 0.71, so the offset is 1.41 times half the width.
Vec3 LineRenderer::HalfWidthAt(std::size_t index, const View& view) const {
    const std::size_t count = _path.size();
    const Vec3& point = _path[index];
    const Vec3 sight = Normalize(point - view.Eye);
    const auto across = [&](const Vec3& along) { return Normalize(glm::cross(Normalize(along), sight)); };

    // Adding count before taking 1 keeps the unsigned index from wrapping below zero. The ends of
    // an open line have one side only.
    const Vec3 before = index > 0 || IsClosed() ? across(point - _path[(index + count - 1) % count]) : kZero;
    const Vec3 after = index + 1 < count || IsClosed() ? across(_path[(index + 1) % count] - point) : kZero;
    const Vec3 side = after == kZero ? before : after;
    const Vec3 mitre = Normalize(before + after);
    // Where the line doubles straight back, the two sides cancel and there is no mitre.
    if (mitre == kZero) return side * (Width / 2);
    return mitre * (Width / 2 / std::max(glm::dot(mitre, side), kMinMitreCosine));
}

void LineRenderer::Draw(DrawList& list) {
    const Bounds bounds = Trace();
    if (_path.size() < 2 || !std::isfinite(Width) || !list.MaySee(bounds)) return;

    const Vec4 color = ToVector(SharedMaterial()->GetColor());
    const auto segments = static_cast<std::uint32_t>(IsClosed() ? _path.size() : _path.size() - 1);
    _vertices.clear();
    _indices.clear();
    // One more pair than there are segments: a loop visits its first point again, since that needs
    // the end colour and a texture coordinate of 1.
    for (std::uint32_t i = 0; i <= segments; ++i) {
        const std::size_t index = i % _path.size();
        const float along = static_cast<float>(i) / static_cast<float>(segments);
        const Vec4 tint = color * glm::mix(ToVector(StartColor), ToVector(EndColor), along);
        const Vec3 half = HalfWidthAt(index, list.GetView());
        _vertices.push_back({_path[index] - half, {along, 0}, {tint.r, tint.g, tint.b, tint.a}});
        _vertices.push_back({_path[index] + half, {along, 1}, _vertices.back().Tint});
        // Two triangles join this pair to the previous one; for i = 1 they are 0, 1, 2 and 2, 1,
        // 3.
        if (i > 0) _indices.insert(_indices.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i, 2 * i - 1, 2 * i + 1});
    }
    const Batch band{_vertices, _indices, SharedMaterial()->GetTexture()};
    list.AddWorldBatches({&band, 1}, kIdentity, bounds.Center);
}

}  // namespace Kivra::Engine
