#include "host/rendering/renderer_extensions.h"

#include <algorithm>

#include "host/scene/transform_extensions.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

void GoToBindPose(const SkinnedMeshRenderer& renderer) {
    if (!renderer.SharedMesh) throw NullReferenceError("The skinned mesh renderer has no mesh.");
    const std::vector<Ref<Node>>& bones = renderer.Bones;
    // Parents first, or moving one would carry its children off their places again.
    for (Node& node : DFS(*renderer.RootBone)) {
        const auto bone = std::ranges::find(bones, &node, &Ref<Node>::Get);
        if (bone == bones.end()) continue;
        const Mat4& bindPose = renderer.SharedMesh->BindPoses().at(bone - bones.begin());
        SetLocalToWorld(node, renderer.GetNode().LocalToWorld() * Inverse(bindPose));
    }
}

Bounds GetEngolfingBounds(Node& node) {
    constexpr float kLeastSize = 0.0001f;
    Bounds bounds{node.Position(), Vec3(kLeastSize / 2)};
    for (const Ref<Renderer>& renderer : node.FindComponents<Renderer>()) bounds.Enclose(renderer->WorldBounds());
    return bounds;
}

}  // namespace Kivra::Stage::SDK
