#pragma once

#include "engine/math/bounds.h"
#include "engine/render/skinned_mesh_renderer.h"

// Main thread only.
namespace Kivra::Stage::SDK {

/// Puts the bones at and below the root bone where the mesh was modelled. Throws without a mesh or a root bone, and
/// for a bone that has no bind pose.
void GoToBindPose(const Engine::SkinnedMeshRenderer& renderer);

/// The world box around the node's position and every renderer on it and its active descendants, enabled or not.
Engine::Bounds GetEngolfingBounds(Engine::Node& node);
inline Engine::Bounds GetEngolfingBounds(const Engine::Component& component) {
    return GetEngolfingBounds(component.GetNode());
}

}  // namespace Kivra::Stage::SDK
