#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {

/// The built-in shapes, each centred on its origin. The functions below throw std::out_of_range for another value.
enum class Primitive {
    /// 1 m across.
    Sphere,
    /// 1 m across and 2 m high.
    Capsule,
    /// 1 m across and 2 m high.
    Cylinder,
    /// 1 m along each edge.
    Cube,
    /// 10 m by 10 m, facing up.
    Plane,
    /// 1 m by 1 m, upright, facing -z: it is seen by a camera that looks the same way as its node.
    Quad,
};

/// Made once and shared. Safe from any thread.
const MeshPtr& PrimitiveMesh(Primitive shape);

/// A new node with the shape's name ("Cube") and a MeshRenderer, and no collider. A null `material` is the default.
Node& CreatePrimitive(Scene& scene, Primitive shape, MaterialPtr material = nullptr);
/// The same at the origin of `parent`, which may belong to a blueprint.
Node& CreatePrimitive(Node& parent, Primitive shape, MaterialPtr material = nullptr);

}  // namespace Kivra::Engine
