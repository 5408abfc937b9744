/*
 * Turns a guardian's points and height into a wall mesh and an outline of the same colour. The
 * creator fills in the fields first, and Start then builds both from them. SetVisible only
 * switches the two renderers, so it can be called before Start as well as after it.
 */
#include "scene_services/anchors/boundary_visualization.h"

#include <array>
#include <cstdint>
#include <span>

#include "engine/reflection/members.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "scene_services/anchors/boundary_adapter.h"

namespace Kivra::Stage::SDK {
using namespace Engine;

namespace {

// The fewest that enclose an area: a triangle, with its first point repeated to close it.
constexpr std::size_t kMinDrawnPoints = 4;

Color NextPaletteColor() {
    static constexpr std::array<Color, 7> kPalette{
        {kGreen, kBlue, kYellow, {0.5f, 0.5f, 0.5f}, {0, 1, 1}, {1, 0, 1}, kWhite}};
    // Shared by the guardians of the whole program, and never reset: the eighth colour taken is
    // green again.
    static std::size_t taken = 0;
    return kPalette[taken++ % kPalette.size()];
}

MeshPtr BuildWall(std::span<const Vec3> points, float height) {
    MeshData wall;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        // Runs from 0 to 1 along the wall, by point and not by length: five points give 0, 0.25,
        // 0.5, 0.75 and 1. A single point would divide by zero, which the minimum in Start rules
        // out.
        const float along = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        wall.Positions.insert(wall.Positions.end(), {points[i], points[i] + height * kUp});
        wall.Uvs.insert(wall.Uvs.end(), {Vec2(along, 0), Vec2(along, 1)});
        // Point i owns vertex 2i at the foot and 2i + 1 at the top. For i = 1 the triangles are 2,
        // 4, 3 and 3, 4, 5. The last point starts no panel.
        const std::uint32_t c = 2 * i;
        if (i + 1 < points.size()) wall.Indices.insert(wall.Indices.end(), {c, c + 2, c + 1, c + 1, c + 2, c + 3});
    }
    return Mesh::Create(std::move(wall));
}

}  // namespace

void BoundaryVisualization::Describe(Members& members) {
    members.Field("Id", &BoundaryVisualization::Id);
    members.Field("Points", &BoundaryVisualization::Points);
    members.Field("Height", &BoundaryVisualization::Height);
    members.Property("Visible", &BoundaryVisualization::Visible, &BoundaryVisualization::SetVisible);
}

void BoundaryVisualization::SetVisible(bool visible) {
    _visible = visible;
    if (const auto line = GetNode().FindComponent<LineRenderer>()) line->SetEnabled(visible);
    if (const auto wall = GetNode().GetComponent<MeshRenderer>()) wall->SetEnabled(visible);
}

void BoundaryVisualization::Start() {
    // Leaves before a colour is taken, so a guardian that is not drawn uses up none.
    if (Points.size() < kMinDrawnPoints) return;
    const Color color = Id == BoundaryAdapterFactory::GetAdapter()->BoundaryName() ? kRed : NextPaletteColor();

    MeshRenderer& wall = *GetNode().GetComponent<MeshRenderer>();
    wall.SharedMesh = BuildWall(Points, Height);
    wall.OwnMaterial()->SetColor(color);

    LineRenderer& line = *GetNode().FindComponent<LineRenderer>();
    line.Points = Points;
    line.OwnMaterial()->SetColor(color);
}

}  // namespace Kivra::Stage::SDK
