/*
 * Collects bones and lofts in the model's space, then makes a node tree and one skinned mesh of
 * them. A bone's number is its index in _bones, in nodes and in BindPoses alike, and the vertex
 * weights refer to it, so the three must keep the same order. Build scales a copy of the mesh and
 * leaves the collected shapes as they were.
 */
#include "app/characters/skin_builder.h"

#include "engine/animation/humanoid_bone_map.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Kivra::App {

using namespace Engine;

// May move the stored bones, so a reference from PoseOf does not outlast this call.
int SkinBuilder::AddBone(std::string name, int parent, const Pose& pose) {
    _bones.push_back({std::move(name), parent, pose});
    return static_cast<int>(_bones.size()) - 1;
}

Loft SkinBuilder::LoftOn(int bone, int sides, const Color& color, float squareness) const {
    return Loft(PoseOf(bone), sides, squareness).Follow(bone).Paint(color);
}

void SkinBuilder::Build(Node& model, float scale) const {
    MeshData mesh = _mesh;
    for (Vec3& position : mesh.Positions) position *= scale;

    std::vector<Ref<Node>> nodes;
    for (const Bone& bone : _bones) {
        const bool isRoot = bone.Parent == kNoParent;
        const Pose parent = isRoot ? Pose{} : PoseOf(bone.Parent);
        const Vec3 offset = Inverse(parent.Rotation) * (bone.Pose.Position - parent.Position) * scale;
        Node& node = (isRoot ? model : *nodes[bone.Parent]).CreateChild(bone.Name, offset);
        node.SetLocalRotation(Inverse(parent.Rotation) * bone.Pose.Rotation);
        nodes.emplace_back(node);
        // Scaled like the vertices, so that at rest the bone's pose and this inverse cancel out
        // and the skin keeps its shape.
        mesh.BindPoses.push_back(Inverse(Trs(bone.Pose.Position * scale, bone.Pose.Rotation)));
    }

    model.CreateChild("Skin").AddComponent<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& skin) {
        skin.SharedMesh = Mesh::Create(std::move(mesh));
        // Has to come before nodes is moved away, and needs at least one bone.
        skin.RootBone = nodes.front();
        skin.Bones = std::move(nodes);
        skin.SetSharedMaterial(Material::Lit());
    });
    model.AddComponent<HumanoidBoneMap>().MapByName();
}

Pose PoseAlong(const Vec3& from, const Vec3& to, const Vec3& front) {
    // The points must differ, and front must not be parallel to y, or no direction is left for z.
    const Vec3 y = Normalize(to - from);
    return {from, LookRotation(front - y * glm::dot(front, y), y)};
}

}  // namespace Kivra::App
