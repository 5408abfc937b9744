/*
 * Makes the meshes and nodes that the room and the shelf are built from. AddSheet and AddBand
 * append rows of coloured vertices to a mesh, and Stitch then joins the newest rows into
 * triangles, so one mesh can collect many shapes before AddPainted turns it into a node. AddBlock
 * and AddLettering need no mesh from the caller.
 */
#include "app/room/shapes.h"

#include <cstdint>
#include <utility>

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/graphics/world_text.h"

namespace Kivra::App {

using namespace Engine;

namespace {

/// Joins the last (cells.x + 1) * (cells.y + 1) vertices, which lie row by row.
void Stitch(MeshData& mesh, const glm::ivec2& cells) {
    const auto row = static_cast<std::uint32_t>(cells.x + 1);
    const auto first = static_cast<std::uint32_t>(mesh.Positions.size() - row * (cells.y + 1));
    for (int y = 0; y < cells.y; ++y) {
        for (int x = 0; x < cells.x; ++x) {
            const std::uint32_t at = first + y * row + x;
            // Two triangles per cell, clockwise from the front. A single cell in an empty mesh has
            // row = 2 and gives 0, 2, 3 and 0, 3, 1.
            mesh.Indices.insert(mesh.Indices.end(), {at, at + row, at + row + 1, at, at + row + 1, at + 1});
        }
    }
}

}  // namespace

// Brightness may exceed 1. Each channel is cut off at 1 by itself, so a strong value also pales
// the colour; alpha stays as it was.
Color Shaded(const Color& color, float brightness) {
    return {Clamp01(color.r * brightness), Clamp01(color.g * brightness), Clamp01(color.b * brightness), color.a};
}

void AddSheet(MeshData& mesh, const Vec3& corner, const Vec3& across, const Vec3& up, const glm::ivec2& cells,
              const Paint& paint) {
    for (int y = 0; y <= cells.y; ++y) {
        for (int x = 0; x <= cells.x; ++x) {
            // Both counts of cells must be at least 1, or this divides by zero.
            const Vec2 share = Vec2(x, y) / Vec2(cells);
            mesh.Colors.push_back(paint(mesh.Positions.emplace_back(corner + across * share.x + up * share.y)));
        }
    }
    Stitch(mesh, cells);
}

void AddBand(MeshData& mesh, const Hoop& from, const Hoop& to, int sides) {
    for (const Hoop& hoop : {from, to}) {
        for (int i = 0; i <= sides; ++i) {
            // The last vertex repeats the first exactly, which closes the seam: four sides give 0,
            // -90, -180, -270 and 0 degrees. The negative turn decides which side is the front. A
            // radius of 0 makes a disc.
            const float degrees = -360.0f * static_cast<float>(i % sides) / static_cast<float>(sides);
            mesh.Positions.push_back(AngleAxis(degrees, kUp) * Vec3(0, hoop.Y, hoop.Radius));
            mesh.Colors.push_back(hoop.Color);
        }
    }
    Stitch(mesh, {sides, 1});
}

Node& AddPainted(Node& parent, std::string name, MeshData mesh) {
    return AddMeshRenderer(parent.CreateChild(std::move(name)), Mesh::Create(std::move(mesh)), Material::Unlit())
        .GetNode();
}

Node& AddBlock(Node& parent, std::string name, const Vec3& min, const Vec3& max, const Color& color) {
    Node& block = CreatePrimitive(parent, Primitive::Cube, Material::Lit(color));
    block.SetName(std::move(name));
    block.SetLocalPosition((min + max) / 2.0f);
    // Takes the corners in either order. From 0.1 to 0.9, the middle is 0.5 and the scale 0.8.
    block.SetLocalScale(glm::abs(max - min));
    return block;
}

Node& AddLettering(Node& parent, std::string text, const Vec3& center, float height, const Color& color) {
    auto& lettering = parent.CreateChild("Lettering", center).AddComponent<WorldText>();
    lettering.Text = std::move(text);
    lettering.CharacterSize = 4 * height / lettering.Style.FontSize;
    lettering.Tint = color;
    return lettering.GetNode();
}

}  // namespace Kivra::App
