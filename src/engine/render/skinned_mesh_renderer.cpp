/*
 * Draws a mesh with one matrix for each bind pose, worked out from the bones. Draw and WorldBounds
 * both pose afresh on each call and overwrite the same _skinToWorld. A mesh without a skin is
 * drawn by its node's matrix alone.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/reflection/members.h"
#include "engine/render/draw_list.h"

namespace Kivra::Engine {

void SkinnedMeshRenderer::Describe(Members& members) {
    members.Stored(&SkinnedMeshRenderer::SharedMesh);
    members.Stored(&SkinnedMeshRenderer::Bones);
    members.Field("RootBone", &SkinnedMeshRenderer::RootBone);
    Renderer::Describe(members);
}

Bounds SkinnedMeshRenderer::WorldBounds() const { return SharedMesh ? Pose() : Bounds{GetNode().Position()}; }

void SkinnedMeshRenderer::Draw(DrawList& list) {
    if (!SharedMesh) return;
    if (SharedMesh->Data().Skin.empty()) {
        const Mat4 localToWorld = GetNode().LocalToWorld();
        list.AddMesh(SharedMesh, SharedMaterial(), {&localToWorld, 1});
    } else if (const Bounds bounds = Pose(); list.MaySee(bounds)) {
        list.AddSkinnedMesh(SharedMesh, SharedMaterial(), _skinToWorld, bounds.Center);
    }
}

Bounds SkinnedMeshRenderer::Pose() const {
    const std::vector<Mat4>& bindPoses = SharedMesh->BindPoses();
    const Mat4 localToWorld = GetNode().LocalToWorld();
    _skinToWorld.resize(bindPoses.size());

    // A vertex is a blend of places that lie in its bones' boxes, so the box around those holds it.
    std::optional<Bounds> bounds;
    for (std::size_t i = 0; i < bindPoses.size(); ++i) {
        const Node* bone = i < Bones.size() ? Bones[i].Get() : nullptr;
        // With 3 bind poses and 2 bones, i = 2 has no bone and takes the node's matrix.
        _skinToWorld[i] = bone ? bone->LocalToWorld() * bindPoses[i] : localToWorld;
        if (const auto& moved = SharedMesh->BoneBounds()[i]) Enclose(bounds, moved->Transformed(_skinToWorld[i]));
    }
    // When no bone has a box, as with no bind poses, the mesh's own box stands in.
    return bounds.value_or(SharedMesh->LocalBounds().Transformed(localToWorld));
}

}  // namespace Kivra::Engine
