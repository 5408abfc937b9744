/*
 * Collects one picture into flat arrays: the items, one for each draw call, point by offset into
 * shared matrix rows or into shared vertices and indices. Begin must come first, since the adding
 * methods read the view and the matrix that it sets. Sort then moves the items alone, so their
 * offsets stay valid.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace Kivra::Engine {
namespace {

bool IsInsideOut(const Mat4& matrix) { return glm::determinant(glm::mat3(matrix)) < 0; }

}  // namespace

void DrawList::Begin(const View& view) {
    Clear();
    _view = &view;
    _worldToClip = view.Projection * view.WorldToView;
    const Mat4 rows = glm::transpose(_worldToClip);
    const auto& [min, max] = view.Needed;
    // A point is right of the left edge when x >= min.x * w, that is, when its product with (row 0
    // - min.x * row 3) is not negative. The other planes are found alike.
    _frustum = {rows[0] - min.x * rows[3], max.x * rows[3] - rows[0], rows[1] - min.y * rows[3],
                max.y * rows[3] - rows[1], rows[3] + rows[2],         rows[3] - rows[2]};
}

void DrawList::Clear() {
    _view = nullptr;
    _items.clear();
    _rows.clear();
    _vertices.clear();
    _indices.clear();
}

void DrawList::Sort() {
    // The sequence breaks ties, because this sort alone would not keep the order of adding.
    // Outside the opaque pass 5 and 2 metres become -5 and -2, so the farther comes first.
    std::ranges::sort(_items, {}, [](const Item& item) {
        // What is opaque goes from near to far, so that hidden pixels are never shaded.
        return std::tuple(item.InPass, item.Order, item.InPass == Pass::Opaque ? item.Depth : -item.Depth,
                          item.Sequence);
    });
}

bool DrawList::MaySee(const Bounds& bounds) const {
    return std::ranges::none_of(_frustum, [&](const Vec4& plane) {
        // The extents add the most that a corner can gain along the plane's normal. A centre at -2
        // with a reach of 1 gives -1, out of sight; with a reach of 3 it gives 1.
        return glm::dot(plane, Vec4(bounds.Center, 1)) + glm::dot(glm::abs(Vec3(plane)), bounds.Extents) < 0;
    });
}

void DrawList::AddWorldBatches(std::span<const Batch> batches, const Mat4& localToWorld, const Vec3& centre,
                               int order) {
    AddBatches(batches, _worldToClip * localToWorld, Pass::Transparent, order, DepthOf(centre));
}

void DrawList::AddScreenBatches(std::span<const Batch> batches, const Mat4& localToScreen, Pass pass, int order) {
    if (_view->Kind == ViewKind::Reflection) return;
    const float clipDepth = pass == Pass::Backdrop ? 1 : -1;
    // Pixel 960 of 1920 goes to 960 * 2 / 1920 - 1 = 0, the middle. The zero scale flattens z onto
    // clipDepth: the far plane for the backdrop, else the near one.
    const Mat4 screenToClip = Trs({-1, -1, clipDepth}, kNoRotation, Vec3(2.0f / Vec2(_view->Size), 0));
    AddBatches(batches, screenToClip * localToScreen, pass, order, 0);
}

void DrawList::AddBatches(std::span<const Batch> batches, const Mat4& localToClip, Pass pass, int order, float depth) {
    if (!IsFinite(localToClip)) return;
    for (const Batch& batch : batches) {
        if (batch.Indices.empty()) continue;
        // Checked before the batch adds anything, so a throw leaves no half-made item; earlier
        // batches stay.
        if (std::ranges::max(batch.Indices) >= batch.Vertices.size()) {
            throw std::out_of_range("A batch names a vertex that it lacks.");
        }
        Item& item = AddItem(pass, order, depth);
        item.First = _indices.size();
        item.Count = batch.Indices.size();
        item.Picture = batch.Picture;
        item.LocalToClip = localToClip;

        // Indices count from the batch's own first vertex: after 100 vertices in the list, 2
        // becomes 102.
        const auto base = static_cast<std::uint32_t>(_vertices.size());
        for (const std::uint32_t index : batch.Indices) _indices.push_back(base + index);
        _vertices.insert(_vertices.end(), batch.Vertices.begin(), batch.Vertices.end());
    }
}

void DrawList::AddHairlines(std::span<const BatchVertex> ends) {
    // The lowest order draws the lines first in the foreground, so panels and text of a higher
    // order cover them.
    Item& item = AddItem(Pass::Foreground, std::numeric_limits<int>::min(), 0);
    item.First = _indices.size();
    item.Count = ends.size();
    item.LocalToClip = _worldToClip;
    item.IsHairlines = true;
    for (const BatchVertex& end : ends) {
        _indices.push_back(static_cast<std::uint32_t>(_vertices.size()));
        _vertices.push_back(end);
    }
}

void DrawList::AddMesh(const MeshPtr& mesh, const MaterialPtr& material, std::span<const Mat4> localToWorld) {
    Item* item = nullptr;
    for (const Mat4& matrix : localToWorld) {
        const Bounds bounds = mesh->LocalBounds().Transformed(matrix);
        // The bounds of points leave out their size.
        if (!IsFinite(matrix) || (mesh->Data().Kind == Topology::Triangles && !MaySee(bounds))) continue;
        const bool isInsideOut = IsInsideOut(matrix);
        // Copies share an item, and so a draw call, until it is full or the winding changes. It is
        // sorted by the depth of its first copy.
        if (!item || item->Count == kMaxBones || item->IsInsideOut != isInsideOut) {
            item = &AddMeshItem(mesh, material, bounds.Center, isInsideOut);
        }
        AddRows(matrix);
        ++item->Count;
    }
}

void DrawList::AddSkinnedMesh(const MeshPtr& mesh, const MaterialPtr& material, std::span<const Mat4> skinToWorld,
                              const Vec3& centre) {
    // One matrix that is not finite drops the whole mesh. Unlike AddMesh, this does not test
    // whether the mesh is in sight.
    if (skinToWorld.empty() || !std::ranges::all_of(skinToWorld, [](const Mat4& m) { return IsFinite(m); })) return;
    Item& item = AddMeshItem(mesh, material, centre, IsInsideOut(skinToWorld.front()));
    item.IsSkinned = true;
    item.Count = 1;
    for (const Mat4& matrix : skinToWorld) AddRows(matrix);
}

void DrawList::AddPortal(const MeshPtr& mesh, const MaterialPtr& material, const Mat4& localToWorld,
                         const Surface& picture) {
    // AddMesh may leave the mesh out; the last item is then another's and must not get the
    // picture.
    const std::size_t count = _items.size();
    AddMesh(mesh, material, {&localToWorld, 1});
    if (_items.size() > count) _items.back().Portal = &picture;
}

DrawList::Item& DrawList::AddItem(Pass pass, int order, float depth) {
    return _items.emplace_back(Item{.InPass = pass, .Order = order, .Depth = depth, .Sequence = _items.size()});
}

DrawList::Item& DrawList::AddMeshItem(const MeshPtr& mesh, const MaterialPtr& material, const Vec3& centre,
                                      bool isInsideOut) {
    // Rounds up to a multiple of 16: 3 rows grow to 16, and 16 stay. This must precede taking
    // First, and the caller must add its rows before another item starts.
    _rows.resize((_rows.size() + kRowAlignment - 1) / kRowAlignment * kRowAlignment, Vec4(0));
    Item& item = AddItem(material->IsTransparent ? Pass::Transparent : Pass::Opaque, 0, DepthOf(centre));
    item.Shape = mesh;
    item.Look = material;
    item.IsInsideOut = isInsideOut;
    item.First = _rows.size();
    return item;
}

void DrawList::AddRows(const Mat4& matrix) {
    // glm indexes by column first. The fourth row of an affine matrix is (0, 0, 0, 1), so it is
    // left out.
    for (int row = 0; row < 3; ++row)
        _rows.emplace_back(matrix[0][row], matrix[1][row], matrix[2][row], matrix[3][row]);
}

float DrawList::DepthOf(const Vec3& point) const {
    const float depth = -TransformPoint(_view->WorldToView, point).z;
    // Sorting is undefined on a key that is not a number.
    return std::isnan(depth) ? 0 : depth;
}

}  // namespace Kivra::Engine
