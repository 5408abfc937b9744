#pragma once

#include <string>

#include "engine/scene/node.h"

// Main thread only.
namespace Kivra::Stage::SDK {

/// The node's `T`, which is added if it has none.
template <class T>
T& EnsureComponent(Engine::Node& node) {
    const Engine::Ref<T> existing = node.GetComponent<T>();
    return existing ? *existing : node.AddComponent<T>();
}

template <class T>
T& EnsureComponent(const Engine::Component& sibling) {
    return EnsureComponent<T>(sibling.GetNode());
}

/// Destroys every `T` on the component's node at the end of the frame.
template <class T>
void DestroyComponents(const Engine::Component& sibling) {
    for (const Engine::Ref<T>& component : sibling.GetNode().GetComponents<T>()) component->Destroy();
}

/// Such as "/Root/Body/Head".
std::string GetFullPath(Engine::Node& node);

/// The path below `topLevel`, such as "/Body/Head"; with none, the full path. Throws std::invalid_argument when
/// `topLevel` is not an ancestor.
std::string GetRelativePath(Engine::Node& node, const Engine::Ref<Engine::Node>& topLevel);

}  // namespace Kivra::Stage::SDK

namespace Kivra::Stage::SDK::Attributes {

/// The type of a setting that holds a layer's index. It only tells the reader so.
using LayerFieldAttribute = int;

}  // namespace Kivra::Stage::SDK::Attributes
