/*
 * Checks mesh data, fills in what it lacks and measures it, all in the constructor. The order
 * matters: the later steps index the arrays unchecked and rely on Validate having run. Weights are
 * put right before MeasureBounds, which reads them to decide which bones move a vertex.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace Kivra::Engine {
namespace {

void Require(bool condition, const char* complaint) {
    if (!condition) throw std::invalid_argument(complaint);
}

// All four bone slots are checked, even those of zero weight, so an unused slot must still name a
// real bone. Skin without bind poses is therefore refused.
void Validate(const MeshData& data) {
    const std::size_t count = data.Positions.size();
    for (const std::size_t size : {data.Normals.size(), data.Colors.size(), data.Uvs.size(), data.Skin.size()}) {
        Require(size == 0 || size == count, "The vertex arrays of a mesh differ in length.");
    }
    Require(data.Kind == Topology::Points || data.Indices.size() % 3 == 0, "A mesh ends in part of a triangle.");
    for (const std::uint32_t index : data.Indices) Require(index < count, "A mesh names a vertex that it lacks.");
    Require(data.BindPoses.size() <= kMaxBones, "A mesh has too many bones.");
    for (const BoneWeights& skin : data.Skin) {
        for (const int bone : skin.Bones) {
            Require(bone >= 0 && bone < std::ssize(data.BindPoses), "A mesh names a bone that has no bind pose.");
        }
    }
}

/// Each triangle counts by its area.
std::vector<Vec3> AverageNormals(const MeshData& data) {
    std::vector<Vec3> normals(data.Positions.size(), kZero);
    for (std::size_t i = 0; i < data.Indices.size(); i += 3) {
        const auto corners = std::span(data.Indices).subspan(i, 3);
        const Vec3& first = data.Positions[corners[0]];
        // The cross product is twice as long as the triangle's area, so adding it unscaled gives
        // the weighting: a triangle of area 3 adds a vector of length 6.
        const Vec3 normal = glm::cross(data.Positions[corners[1]] - first, data.Positions[corners[2]] - first);
        for (const std::uint32_t corner : corners) normals[corner] += normal;
    }
    // Not Normalize: the triangles of a finger are smaller than its threshold.
    for (Vec3& normal : normals) normal = LengthSquared(normal) > 0 ? glm::normalize(normal) : kUp;
    return normals;
}

void NormalizeWeights(BoneWeights& skin) {
    const float sum = std::reduce(skin.Weights.begin(), skin.Weights.end());
    // Written this way round so that a NaN sum is caught too. The bones stay as they are, so the
    // vertex then follows its first bone alone.
    if (!(sum > 0)) {
        skin.Weights = BoneWeights().Weights;
        return;
    }
    for (float& weight : skin.Weights) weight /= sum;
}

}  // namespace

Mesh::Mesh(MeshData data) : _data(std::move(data)) {
    Validate(_data);
    if (_data.Normals.empty() && _data.Kind == Topology::Triangles) _data.Normals = AverageNormals(_data);
    std::ranges::for_each(_data.Skin, NormalizeWeights);
    MeasureBounds();
}

void Mesh::MeasureBounds() {
    std::optional<Bounds> whole;
    _boneBounds.resize(_data.BindPoses.size());
    for (std::size_t i = 0; i < _data.Positions.size(); ++i) {
        // One NaN or infinite vertex would otherwise spoil the box of the whole mesh.
        if (!IsFinite(_data.Positions[i])) continue;
        const Bounds point{_data.Positions[i]};
        Enclose(whole, point);
        if (_data.Skin.empty()) continue;
        const BoneWeights& skin = _data.Skin[i];
        for (std::size_t slot = 0; slot < skin.Bones.size(); ++slot) {
            // Unused slots name bone 0 by default; without this test its box would grow to hold
            // vertices that it does not move.
            if (skin.Weights[slot] > 0) Enclose(_boneBounds[skin.Bones[slot]], point);
        }
    }
    _bounds = whole.value_or(Bounds());
}

void Enclose(std::optional<Bounds>& bounds, const Bounds& other) {
    if (bounds) {
        bounds->Enclose(other);
    } else {
        bounds = other;
    }
}

}  // namespace Kivra::Engine
