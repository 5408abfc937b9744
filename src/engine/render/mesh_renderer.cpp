/*
 * Places one shared mesh in the world by its node's matrix, both for its bounds and for the draw
 * list.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/reflection/members.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {

void MeshRenderer::Describe(Members& members) {
    members.Stored(&MeshRenderer::SharedMesh);
    Renderer::Describe(members);
}

Bounds MeshRenderer::WorldBounds() const {
    // Without a mesh this is the default box, carried to where the node stands.
    return (SharedMesh ? SharedMesh->LocalBounds() : Bounds()).Transformed(GetNode().LocalToWorld());
}

void MeshRenderer::Draw(DrawList& list) {
    const Mat4 localToWorld = GetNode().LocalToWorld();
    // The span of one matrix points at the local above, which lives until the call returns.
    if (SharedMesh) list.AddMesh(SharedMesh, SharedMaterial(), {&localToWorld, 1});
}

MeshRenderer& AddMeshRenderer(Node& node, MeshPtr mesh, MaterialPtr material) {
    auto& renderer = node.AddComponent<MeshRenderer>();
    renderer.SharedMesh = std::move(mesh);
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

}  // namespace Kivra::Engine
