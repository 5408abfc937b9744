#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {

/// Draws a mesh whose vertices follow bones, which may be scaled unevenly. Posing the bones costs nothing here until
/// a picture is drawn or the bounds are asked for.
class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(Members& members);

    /// Null draws nothing; one without a skin is drawn rigidly.
    MeshPtr SharedMesh;
    /// In the order of the mesh's bind poses. The vertices of a missing bone stay where they were modelled, in the
    /// space of the renderer's node.
    std::vector<Ref<Node>> Bones;
    /// The top of the skeleton, for those who pose it.
    Ref<Node> RootBone;

    Bounds WorldBounds() const override;
    void Draw(DrawList& list) override;

private:
    /// Fills _skinToWorld, and answers the bounds of that pose.
    Bounds Pose() const;

    mutable std::vector<Mat4> _skinToWorld;
};

}  // namespace Kivra::Engine
