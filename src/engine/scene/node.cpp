/*
 * Keeps each node's activity in step with its ancestors, and takes nodes and components out of the
 * scene. A change of activity is stored down the subtree before the scene refreshes the components
 * it touched. Destruction marks the whole subtree as dying, then retires its components, and
 * buries the nodes last.
 */
#include "engine/scene/node.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {

Node::Node(Scene& scene, std::string name, bool isBlueprint)
    : _scene(scene), _name(std::move(name)), _isBlueprint(isBlueprint) {}

void Node::Describe(Members& members) {
    members.Property("name", &Node::Name, &Node::SetName);
    members.Property("tag", &Node::Tag, &Node::SetTag);
    members.Property("layer", &Node::Layer, &Node::SetLayer);
    members.Stored(&Node::_isActive);
    members.Stored(&Node::_localPosition);
    members.Stored(&Node::_localRotation);
    members.Stored(&Node::_localScale);
}

const ClassInfo& Node::Class() const { return ClassOf<Node>(); }

void Node::SetLayer(int layer) {
    // LayerBit gives 0 for a layer such as 32, so no mask could select it.
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error(fmt::format("Cannot put '{}' on layer {}: layers go from 0 to {}.", _name, layer, kLayerCount - 1));
        return;
    }
    _layer = layer;
}

void Node::SetActive(bool active) {
    if (std::exchange(_isActive, active) != active) RefreshActivity();
}

void Node::RefreshActivity() {
    // The whole subtree has its new state before the first callback sees any of it.
    std::vector<Component*> affected;
    for (Node* node = this; node;) {
        // Parents come before children in this walk, so the parent's value is already the new one.
        // A root counts as under an active parent unless it is a blueprint.
        const bool isUnderActive = node->_parent ? node->_parent->_isActiveInHierarchy : !node->_isBlueprint;
        const bool isActive = node->_isActive && isUnderActive && !node->IsDestroyed();
        // Descendants depend on the nodes above only through this value, so an unchanged node lets
        // its whole branch be skipped, as when a child is itself switched off.
        if (std::exchange(node->_isActiveInHierarchy, isActive) == isActive) {
            node = NextAfterSubtree(*node, this);
            continue;
        }
        for (const auto& component : node->_components) affected.push_back(component.get());
        node = NextInPreOrder(*node, this);
    }
    _scene.Refresh(affected);
}

void Node::Destroy() { _scene._doomed.emplace_back(this); }

void Node::DestroyImmediate() {
    if (_isDying) return;
    std::vector<Node*> nodes;
    std::vector<Component*> components;
    for (Node& node : Subtree()) {
        node._isDying = true;
        nodes.push_back(&node);
        for (const auto& component : node._components) components.push_back(component.get());
    }
    // The lists were gathered beforehand, so callbacks may alter the hierarchy. A component that a
    // callback has already destroyed is retired again without effect.
    for (Component* component : components) component->Retire();
    // Backwards, so that descendants are buried before their ancestors.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) _scene.Bury(**node);
}

Component& Node::Attach(const Component::Kind& kind) {
    if (_isDying) ThrowNullReference(true);
    std::unique_ptr<Component> component(kind.Make());
    // The constructor has already run without a node. AddComponent configures the component next,
    // and only then wakes it.
    component->_node = this;
    component->_kind = &kind;
    return *_components.emplace_back(std::move(component));
}

void Node::Bury(Component& component) {
    const auto held = std::ranges::find(_components, &component, &std::unique_ptr<Component>::get);
    // A callback during Retire may have buried it already.
    if (held == _components.end()) return;
    component.Expire();
    _scene._buriedComponents.push_back(std::move(*held));
    _components.erase(held);
}

Ref<Component> Node::GetComponent(std::string_view className) const {
    // Compares the exact class name, so a base class's name does not match, unlike the template.
    const auto match = std::ranges::find(_components, className, &Component::ClassName);
    return match == _components.end() ? nullptr : match->get();
}

}  // namespace Kivra::Engine
