#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/view.h"

namespace Kivra::Engine {

struct BatchVertex {
    Vec3 Position = kZero;
    /// (0, 0) is the bottom left of the texture, which is the last row of its image.
    Vec2 Uv{0, 0};
    Color Tint = kWhite;
};

/// Unlit, two-sided, alpha-blended triangles, for text, panels and lines. The list copies what the spans hold.
struct Batch {
    std::span<const BatchVertex> Vertices;
    /// Three for each triangle; later triangles cover earlier ones.
    std::span<const std::uint32_t> Indices;
    /// Multiplies the tint; may be null.
    TexturePtr Picture;
};

/// The passes of a picture, in order.
enum class Pass {
    Opaque,
    /// In screen space, over the background and behind the whole scene: it fills only what is still empty.
    Backdrop,
    Transparent,
    /// In screen space, over the whole scene.
    Foreground,
};

/// Everything that one picture shows. Drawables fill it; the graphics device draws it. Whatever is placed by a matrix
/// that is not finite is left out. It keeps its memory from picture to picture.
class DrawList {
public:
    const View& GetView() const { return *_view; }
    /// False only when a box of the world is certainly out of sight.
    bool MaySee(const Bounds& bounds) const;

    /// Batches in the world, hidden by what is opaque. They are drawn in the given order, and sorted among the
    /// transparent things as one: by rising `order`, then from far to near by `centre`, a point of the world.
    void AddWorldBatches(std::span<const Batch> batches, const Mat4& localToWorld, const Vec3& centre, int order = 0);
    /// Batches whose x and y, after `localToScreen`, are pixels from the bottom left of the picture. `pass` is
    /// Backdrop or Foreground, sorted by rising `order`. A reflection ignores them.
    void AddScreenBatches(std::span<const Batch> batches, const Mat4& localToScreen = kIdentity,
                          Pass pass = Pass::Foreground, int order = 0);
    /// Pairs of points of the world, joined by lines one pixel wide that nothing hides.
    void AddHairlines(std::span<const BatchVertex> ends);

    /// One copy of the mesh for each matrix.
    void AddMesh(const MeshPtr& mesh, const MaterialPtr& material, std::span<const Mat4> localToWorld);
    /// `skinToWorld` has a matrix for each bind pose, which leads from the mesh's space to the world.
    void AddSkinnedMesh(const MeshPtr& mesh, const MaterialPtr& material, std::span<const Mat4> skinToWorld,
                        const Vec3& centre);
    /// A mesh whose pixels are those at the same place of `picture`, which must outlive the drawing.
    void AddPortal(const MeshPtr& mesh, const MaterialPtr& material, const Mat4& localToWorld, const Surface& picture);

    // For the render system and the graphics device

    /// One draw call: of a mesh, or without one of a range of Indices().
    struct Item {
        Pass InPass = Pass::Opaque;
        int Order = 0;
        float Depth = 0;
        std::size_t Sequence = 0;

        MeshPtr Shape;
        MaterialPtr Look;
        const Surface* Portal = nullptr;
        bool IsSkinned = false;
        /// Its matrices turn clockwise triangles the other way.
        bool IsInsideOut = false;

        /// Of a mesh, its first row in Rows() and the number of copies. Of a batch, its indices.
        std::size_t First = 0;
        std::size_t Count = 0;

        TexturePtr Picture;
        Mat4 LocalToClip = kIdentity;
        bool IsHairlines = false;
    };

    /// An item's rows start at a multiple of this, so that the device can bind them where they are.
    static constexpr std::size_t kRowAlignment = 16;

    /// `view` must last until Clear.
    void Begin(const View& view);
    void Sort();
    void Clear();

    std::span<const Item> Items() const { return _items; }
    /// The three upper rows of each matrix of each mesh; an item has at most kMaxBones matrices.
    std::span<const Vec4> Rows() const { return _rows; }
    std::span<const BatchVertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }

private:
    Item& AddItem(Pass pass, int order, float depth);
    Item& AddMeshItem(const MeshPtr& mesh, const MaterialPtr& material, const Vec3& centre, bool isInsideOut);
    void AddBatches(std::span<const Batch> batches, const Mat4& localToClip, Pass pass, int order, float depth);
    void AddRows(const Mat4& matrix);
    float DepthOf(const Vec3& point) const;

    const View* _view = nullptr;
    Mat4 _worldToClip = kIdentity;
    std::array<Vec4, 6> _frustum{};
    std::vector<Item> _items;
    std::vector<Vec4> _rows;
    std::vector<BatchVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace Kivra::Engine
