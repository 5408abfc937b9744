/*
 * Builds the six shapes and puts them on nodes. Flat shapes come from AddSquare; round ones are
 * outlines that Turn sweeps about the y axis. PrimitiveMesh builds all six on its first call and
 * picks one by the number of its enumerator. The names and the meshes must therefore both stay in
 * the order of Primitive.
 */
#include "engine/render/primitives.h"

#include <array>
#include <numbers>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

constexpr std::array kNames{"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRadius = 0.5f;
constexpr std::uint32_t kSlices = 24;
constexpr int kRingsPerQuarter = 6;

/// The corners are given as seen from the front.
void AddQuad(MeshData& mesh, std::uint32_t lowLeft, std::uint32_t lowRight, std::uint32_t upLeft,
             std::uint32_t upRight) {
    // Two triangles that share the diagonal from low left to up right, both clockwise from the
    // front.
    mesh.Indices.insert(mesh.Indices.end(), {lowLeft, upLeft, upRight, lowLeft, upRight, lowRight});
}

// `normal` and `up` must be unit vectors at a right angle, or the square is skewed or collapses.
// Each square has four vertices of its own, which keeps the edges of a cube sharp.
void AddSquare(MeshData& mesh, const Vec3& centre, const Vec3& normal, const Vec3& up, float side) {
    const Vec3 right = glm::cross(normal, up);
    const auto first = static_cast<std::uint32_t>(mesh.Positions.size());
    for (const Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        mesh.Positions.push_back(centre + (right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * side);
        mesh.Normals.push_back(normal);
        mesh.Uvs.push_back(uv);
    }
    AddQuad(mesh, first, first + 1, first + 2, first + 3);
}

/// A point of an outline that is turned about the y axis; x is the distance from that axis.
struct Ring {
    Vec2 Position;
    Vec2 Normal;
};

/// `outline` runs from the bottom to the top.
MeshPtr Turn(const std::vector<Ring>& outline) {
    MeshData mesh;
    const float top = outline.back().Position.y;
    for (std::uint32_t row = 0; row < outline.size(); ++row) {
        const auto& [position, normal] = outline[row];
        // One more vertex than there are slices: the last stands where the first does but has u =
        // 1, so that a texture closes without running backwards.
        for (std::uint32_t slice = 0; slice <= kSlices; ++slice) {
            const float u = static_cast<float>(slice) / kSlices;
            const Vec3 outward(std::cos(2 * kPi * u), 0, std::sin(2 * kPi * u));
            mesh.Positions.push_back(outward * position.x + kUp * position.y);
            mesh.Normals.push_back(outward * normal.x + kUp * normal.y);
            // Takes the outline to reach as far below the origin as above it: v is 0 at -top, 0.5
            // at the middle and 1 at the top.
            mesh.Uvs.emplace_back(u, (position.y / top + 1) / 2);
            const std::uint32_t here = row * (kSlices + 1) + slice;
            // Joins this vertex to the one before it and the two below. A row holds 25, so at row
            // 1, slice 1, `here` is 26 and the corners are 0, 1, 25 and 26.
            if (row > 0 && slice > 0) AddQuad(mesh, here - kSlices - 2, here - kSlices - 1, here - 1, here);
        }
    }
    return Mesh::Create(std::move(mesh));
}

/// Two half spheres whose centres are `reach` above and below the origin.
MeshPtr Capsule(float reach) {
    std::vector<Ring> outline;
    for (const int half : {-1, 1}) {
        // With no reach both halves share the equator, so the upper one leaves it out: 13 rings
        // for a sphere. Otherwise both keep theirs, and the band between them is the straight
        // side: 14 rings.
        for (int ring = half > 0 && reach == 0 ? 1 : 0; ring <= kRingsPerQuarter; ++ring) {
            // Runs from -90 to 0 degrees in the lower half and from 0 to 90 in the upper; ring 3
            // of the lower is at -45.
            const float latitude = kPi / 2 * (static_cast<float>(ring) / kRingsPerQuarter - (half < 0 ? 1.0f : 0.0f));
            const Vec2 normal(std::cos(latitude), std::sin(latitude));
            outline.push_back({normal * kRadius + Vec2(0, static_cast<float>(half) * reach), normal});
        }
    }
    return Turn(outline);
}

MeshPtr Cylinder() {
    // Each rim is listed twice, with the normal of the cap and that of the side, so that the edge
    // looks sharp.
    return Turn({{{0, -1}, {0, -1}},
                 {{kRadius, -1}, {0, -1}},
                 {{kRadius, -1}, {1, 0}},
                 {{kRadius, 1}, {1, 0}},
                 {{kRadius, 1}, {0, 1}},
                 {{0, 1}, {0, 1}}});
}

MeshPtr Cube() {
    MeshData mesh;
    for (const Vec3& normal : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
        // The top and bottom need another `up`, since kUp is parallel to their normals and the
        // cross product would be zero.
        AddSquare(mesh, normal / 2.0f, normal, normal.y == 0 ? kUp : kForward, 1);
    }
    return Mesh::Create(std::move(mesh));
}

MeshPtr Square(const Vec3& normal, const Vec3& up, float side) {
    MeshData mesh;
    AddSquare(mesh, kZero, normal, up, side);
    return Mesh::Create(std::move(mesh));
}

const char* NameOf(Primitive shape) { return kNames.at(static_cast<std::size_t>(shape)); }

}  // namespace

const MeshPtr& PrimitiveMesh(Primitive shape) {
    static const std::array meshes{
        Capsule(0), Capsule(0.5f), Cylinder(), Cube(), Square(kUp, kForward, 10), Square(-kForward, kUp, 1)};
    return meshes.at(static_cast<std::size_t>(shape));
}

Node& CreatePrimitive(Scene& scene, Primitive shape, MaterialPtr material) {
    // The name is looked up first, so a bad shape throws before a node is made.
    Node& node = scene.CreateNode(NameOf(shape));
    return AddMeshRenderer(node, PrimitiveMesh(shape), std::move(material)).GetNode();
}

Node& CreatePrimitive(Node& parent, Primitive shape, MaterialPtr material) {
    Node& node = parent.CreateChild(NameOf(shape));
    return AddMeshRenderer(node, PrimitiveMesh(shape), std::move(material)).GetNode();
}

}  // namespace Kivra::Engine
