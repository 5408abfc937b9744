#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/gpu_key.h"

namespace Kivra::Engine {

inline constexpr int kMaxBones = 256;

enum class Topology { Triangles, Points };

/// The bones that move one vertex, as indices of the bind poses. The weights are scaled to sum to one.
struct BoneWeights {
    std::array<int, 4> Bones{0, 0, 0, 0};
    std::array<float, 4> Weights{1, 0, 0, 0};
};

/// What a mesh is made from. Normals, Colors, Uvs and Skin are each empty, or as long as Positions.
struct MeshData {
    Topology Kind = Topology::Triangles;
    std::vector<Vec3> Positions;
    /// When empty, they are averaged from the triangles that share each vertex.
    std::vector<Vec3> Normals;
    std::vector<Color> Colors;
    /// (0, 0) is the bottom left of a texture.
    std::vector<Vec2> Uvs;
    /// A triangle runs clockwise seen from its front, so that cross(b - a, c - a) points out of it.
    std::vector<std::uint32_t> Indices;
    std::vector<BoneWeights> Skin;
    /// For each bone, from the mesh's space to that bone's, in the pose in which the mesh was modelled.
    std::vector<Mat4> BindPoses;
    /// Whether tools such as a recorder are meant to read the vertices.
    bool IsReadable = true;
};

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

/// Geometry that never changes, and so is freely shared; to change a shape, make another mesh. Safe from any thread.
class Mesh {
public:
    /// Throws std::invalid_argument when the arrays disagree in length or an index points outside them.
    static MeshPtr Create(MeshData data) { return std::make_shared<const Mesh>(std::move(data)); }
    explicit Mesh(MeshData data);

    const MeshData& Data() const { return _data; }
    bool IsReadable() const { return _data.IsReadable; }
    const std::vector<Mat4>& BindPoses() const { return _data.BindPoses; }

    /// Of the finite vertices; a point at the origin when there is none.
    const Bounds& LocalBounds() const { return _bounds; }
    /// For each bone, the box in the mesh's space of the vertices that it moves, if any.
    std::span<const std::optional<Bounds>> BoneBounds() const { return _boneBounds; }

    const GpuKey& Key() const { return _key; }

private:
    void MeasureBounds();

    MeshData _data;
    Bounds _bounds;
    std::vector<std::optional<Bounds>> _boneBounds;
    GpuKey _key;
};

/// Grows `bounds` to hold `other`, or starts it from `other`.
void Enclose(std::optional<Bounds>& bounds, const Bounds& other);

}  // namespace Kivra::Engine
