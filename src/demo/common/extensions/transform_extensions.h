#pragma once

#include "demo/common/core/enums.h"
#include "engine/scene/node.h"

// Changing one value of a node's transform. Angles are Euler angles in degrees. What changes a node answers it.
namespace Kivra::Common::inline Extensions {

Engine::Vec3 GetPosition(const Engine::Node& node, ObjectSpace space);
Engine::Node& SetPosition(Engine::Node& node, const Engine::Vec3& v, ObjectSpace space);
Engine::Node& SetWorldPosition(Engine::Node& node, const Engine::Vec3& v);
Engine::Node& SetWorldPositionX(Engine::Node& node, float value);
Engine::Node& SetWorldPositionY(Engine::Node& node, float value);
Engine::Node& SetWorldPositionZ(Engine::Node& node, float value);
Engine::Node& SetLocalPosition(Engine::Node& node, const Engine::Vec3& v);
Engine::Node& SetLocalPositionX(Engine::Node& node, float value);
Engine::Node& SetLocalPositionY(Engine::Node& node, float value);
Engine::Node& SetLocalPositionZ(Engine::Node& node, float value);

Engine::Vec3 GetAngles(const Engine::Node& node, ObjectSpace space);
Engine::Node& SetAngles(Engine::Node& node, const Engine::Vec3& v, ObjectSpace space);
Engine::Node& SetWorldAngles(Engine::Node& node, const Engine::Vec3& v);
Engine::Node& SetWorldAnglesX(Engine::Node& node, float value);
Engine::Node& SetWorldAnglesY(Engine::Node& node, float value);
Engine::Node& SetWorldAnglesZ(Engine::Node& node, float value);
Engine::Node& SetLocalAngles(Engine::Node& node, const Engine::Vec3& v);
Engine::Node& SetLocalAnglesX(Engine::Node& node, float value);
Engine::Node& SetLocalAnglesY(Engine::Node& node, float value);
Engine::Node& SetLocalAnglesZ(Engine::Node& node, float value);

Engine::Vec3 GetScale(const Engine::Node& node, ObjectSpace space);
/// A world scale can only be read: with ObjectSpace::World nothing changes.
Engine::Node& SetScale(Engine::Node& node, const Engine::Vec3& v, ObjectSpace space);
Engine::Node& SetLocalScaleX(Engine::Node& node, float value);
Engine::Node& SetLocalScaleY(Engine::Node& node, float value);
Engine::Node& SetLocalScaleZ(Engine::Node& node, float value);

namespace TransformScaleExtensions {

/// Despite its name, this one sets the local scale.
inline Engine::Node& SetLocalPosition(Engine::Node& node, const Engine::Vec3& v) {
    return SetScale(node, v, ObjectSpace::Local);
}

}  // namespace TransformScaleExtensions

Engine::Node& ResetLocalPosition(Engine::Node& node);
Engine::Node& ResetLocalRotation(Engine::Node& node);
Engine::Node& ResetLocalScale(Engine::Node& node);
Engine::Node& ResetLocal(Engine::Node& node);

/// The node and its descendants, each before its children. It is lazy, and every walk over it starts at the node.
inline Engine::NodeWalk DFS(Engine::Node& node) { return node.Subtree(); }

}  // namespace Kivra::Common::inline Extensions
