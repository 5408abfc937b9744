#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "demo/common/extensions/transform_extensions.h"
#include "engine/scene/node.h"

// Changing a node, directly or through one of its components. Each change answers its first argument.
namespace Kivra::Common::inline Extensions {

/// An unknown layer is refused with the engine's error line.
Engine::Node& SetLayer(Engine::Node& node, std::string_view layerName);
Engine::Node& SetLayerInHierarchy(Engine::Node& node, std::string_view layerName);
Engine::Node& SetActiveState(Engine::Node& node, bool value);
Engine::Node& ToggleActive(Engine::Node& node);
Engine::Node& SetName(Engine::Node& node, std::string name);

/// Among the node and its descendants, active or not. Finding none writes a warning.
Engine::Ref<Engine::Node> FindFirstTaggedChild(Engine::Node& node, std::string_view tag);
std::vector<Engine::Ref<Engine::Node>> FindTaggedChildren(Engine::Node& node, std::string_view tag);

/// The node's first `T`, if any, at the end of the frame.
template <class T>
Engine::Node& DestroyComponent(Engine::Node& node) {
    if (const Engine::Ref<T> component = node.GetComponent<T>()) component->Destroy();
    return node;
}

template <class T>
Engine::Node& DestroyComponents(Engine::Node& node) {
    for (const Engine::Ref<T>& component : node.GetComponents<T>()) component->Destroy();
    return node;
}

template <class T>
concept AnyComponent = std::derived_from<T, Engine::Component>;

template <AnyComponent T>
T& ResetLocalTransform(T& component) {
    ResetLocal(component.GetNode());
    return component;
}

template <AnyComponent T>
T& SetLocalPositionZ(T& component, float value) {
    SetLocalPositionZ(component.GetNode(), value);
    return component;
}

template <AnyComponent T>
T& SetActive(T& component, bool value) {
    component.GetNode().SetActive(value);
    return component;
}

/// Nothing happens without a component.
template <AnyComponent T>
Engine::Ref<T> SetActiveNullable(Engine::Ref<T> component, bool value) {
    if (component) SetActive(*component, value);
    return component;
}

template <AnyComponent T>
T& ToggleActive(T& component) {
    ToggleActive(component.GetNode());
    return component;
}

template <AnyComponent T>
T& SetEnabled(T& component, bool value) {
    component.SetEnabled(value);
    return component;
}

template <AnyComponent T>
T& SetLayer(T& component, std::string_view layerName) {
    SetLayer(component.GetNode(), layerName);
    return component;
}

template <AnyComponent T>
T& SetLayerInHierarchy(T& component, std::string_view layerName) {
    SetLayerInHierarchy(component.GetNode(), layerName);
    return component;
}

template <AnyComponent T>
T& SetName(T& component, std::string name) {
    component.GetNode().SetName(std::move(name));
    return component;
}

template <AnyComponent T>
T& SetParent(T& component, const Engine::Ref<Engine::Node>& parent, bool worldPositionStays = true) {
    component.GetNode().SetParent(parent, worldPositionStays ? Engine::Keep::WorldPose : Engine::Keep::LocalPose);
    return component;
}

/// The component's own node comes first.
inline Engine::NodeWalk GetChildTransforms(const Engine::Component& component) { return DFS(component.GetNode()); }

}  // namespace Kivra::Common::inline Extensions
