#pragma once

#include "engine/render/skinned_mesh_renderer.h"

namespace Kivra::Stage::SDK {

/// When it starts, gives each bone of a skin a capsule that reaches towards the bone's first child, along the nearest
/// of the bone's own axes. Bones without a child, or with a capsule already, are left alone.
class CreateCapsuleColliders : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// When empty, the one on this node.
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    /// A capsule's radius, as a share of its length.
    float radiusMultiplier = 0.2f;

private:
    void Start() override;
};

}  // namespace Kivra::Stage::SDK
