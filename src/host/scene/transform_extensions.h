#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

// Walking, placing and searching nodes. Main thread only, but for the functions of a matrix alone.
namespace Kivra::Stage::SDK {

/// The node and all its descendants, each before its children. It is lazy, and sees children added ahead of it.
inline Engine::NodeWalk DFS(Engine::Node& joint) { return joint.Subtree(); }

struct Decomposed {
    Engine::Vec3 Translation;
    Engine::Quat Rotation;
    Engine::Vec3 Scale;
};

inline Engine::Vec3 ExtractTranslation(const Engine::Mat4& m) { return Engine::TranslationOf(m); }
inline Engine::Quat ExtractRotation(const Engine::Mat4& m) { return Engine::RotationOf(m); }
inline Engine::Vec3 ExtractScale(const Engine::Mat4& m) { return Engine::ScaleOf(m); }
/// Shear is dropped, and a negative scale comes back positive.
Decomposed Decompose(const Engine::Mat4& m);

/// Gives the node the local position, rotation and scale that come closest to that world matrix.
void SetLocalToWorld(Engine::Node& node, const Engine::Mat4& localToWorld);
/// Puts the node at the origin of the world, not of its parent, unturned and unscaled.
void Reset(Engine::Node& node);
Engine::Mat4 localToParentMatrix(const Engine::Node& node);

/// From the node's space into the world. Without a node the points stay as they are.
std::vector<Engine::Vec3> TransformPoints(const Engine::Ref<Engine::Node>& node, std::span<const Engine::Vec3> points);
void TransformPointsInplace(const Engine::Ref<Engine::Node>& node, std::span<Engine::Vec3> points);

/// The world positions of the active nodes below `source`, each before its children.
std::vector<Engine::Vec3> GetChildTransformsAsPoints(Engine::Node& source);

/// A descendant by name or by a path. A node's own children are tried before anything below them.
Engine::Ref<Engine::Node> FindDeepChild(Engine::Node& parent, std::string_view name);

/// At the end of the frame, from the last child to the first.
void DestroyChildren(Engine::Node& parent);

/// An unknown name is refused with the engine's error line.
void SetLayer(Engine::Node& node, std::string_view layerName, bool recursive = false);
void SetLayerRecursive(Engine::Node& node, int layer);

}  // namespace Kivra::Stage::SDK
