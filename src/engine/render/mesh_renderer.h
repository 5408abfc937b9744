#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Kivra::Engine {

/// Draws a mesh in its node's space.
class MeshRenderer : public Renderer {
public:
    static void Describe(Members& members);

    /// Null draws nothing.
    MeshPtr SharedMesh;

    Bounds WorldBounds() const override;
    void Draw(DrawList& list) override;
};

/// Adds a renderer of `mesh` to `node`. A null `material` is the default one.
MeshRenderer& AddMeshRenderer(Node& node, MeshPtr mesh, MaterialPtr material = nullptr);

}  // namespace Kivra::Engine
