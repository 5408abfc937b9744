/*
 * Makes, copies, finds and buries the nodes of a scene. Make gives each new node an owner in
 * _nodes and a place in the tree; Bury undoes both but keeps the object in _buriedNodes, so
 * pointers to it outlast the call. Instantiate and Load share one idea: everything is built and
 * wired first, and activity is refreshed at the end.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/reflection/class_info.h"

namespace Kivra::Engine {
namespace {

// Matches backwards, from the node up through its parents. For "Arm/Hand" the node must be named
// "Hand" and its parent "Arm". What is left after a name must end in a slash, so "LeftHand" does
// not match a node named "Hand". In "/Arm" the slash is left over last, and then the node must be
// a root.
bool PathEndsAt(Node& node, std::string_view path) {
    for (const Node& step : node.Lineage()) {
        if (!path.ends_with(step.Name())) return false;
        path.remove_suffix(step.Name().size());
        if (path.empty()) return true;
        if (!path.ends_with('/')) return false;
        path.remove_suffix(1);
        if (path.empty()) return !step.Parent();
    }
    return false;
}

}  // namespace

Node& Scene::CreateNode(std::string name, const Vec3& position) {
    Node& node = Make(std::move(name), nullptr, false);
    node.SetLocalPosition(position);
    return node;
}

Node& Scene::CreateBlueprint(std::string name) { return Make(std::move(name), nullptr, true); }

Node& Scene::Make(std::string name, Node* parent, bool isBlueprint) {
    if (parent && parent->_isDying) ThrowNullReference(true);
    Node& node = *_nodes.emplace_back(new Node(*this, std::move(name), isBlueprint));
    node._slot = _nodes.size() - 1;
    // A child starts with the state of its parent, a root active, and the root of a blueprint
    // inactive.
    node._isActiveInHierarchy = parent ? parent->_isActiveInHierarchy : !isBlueprint;
    node.Link(parent);
    return node;
}

void Scene::Bury(Node& node) {
    if (node.IsDestroyed()) return;
    while (!node._components.empty()) node.Bury(*node._components.back());
    node.Expire();
    node.Unlink();
    node._isActiveInHierarchy = false;

    // The last node takes over the freed slot, so removal needs no search or shifting. Its _slot
    // is updated before the swap; this also holds when the buried node is itself the last.
    _nodes.back()->_slot = node._slot;
    std::swap(_nodes[node._slot], _nodes.back());
    _buriedNodes.push_back(std::move(_nodes.back()));
    _nodes.pop_back();
}

Node& Scene::Instantiate(Node& source, const Placement& placement) {
    if (source.IsDestroyed()) ThrowNullReference(true);
    // Listed beforehand, because the copy may be placed inside its own source.
    std::vector<Node*> sources;
    for (Node& node : source.Subtree()) sources.push_back(&node);

    Node* const parent = placement.Parent.Get();
    if (!parent && placement.Parent.IsSet()) ThrowNullReference(true);
    RefMap map;
    // The source's own parent is mapped to the new parent, so the top copy needs no special case.
    // Each later lookup succeeds because the walk lists parents before their children.
    std::unordered_map<const Node*, Node*> copies{{source._parent, parent}};
    std::vector<std::pair<const Object*, Object*>> pairs;
    for (Node* node : sources) {
        Node& copy = Make({}, copies.at(node->_parent), parent && parent->_isBlueprint);
        // Stays off until RefreshActivity below, when values, pose and Configure are all in place.
        copy._isActiveInHierarchy = false;
        copies.emplace(node, &copy);
        pairs.emplace_back(node, &copy);
        for (const auto& component : node->_components) {
            Component& twin = copy.Attach(*component->_kind);
            twin._isEnabled = component->_isEnabled;
            pairs.emplace_back(component.get(), &twin);
        }
    }
    // The map is filled completely before the first Copy, since an object may refer to one that
    // comes later in the list.
    for (const auto& [from, to] : pairs) map.Add(*from, *to);

    Node& root = *copies.at(&source);
    try {
        for (const auto& [from, to] : pairs) from->Class().Copy(*from, *to, map);
        if (placement.WorldPose) root.SetPose(*placement.WorldPose);
        if (placement.Configure) placement.Configure(root);
    } catch (...) {
        root.DestroyImmediate();
        throw;
    }
    root.RefreshActivity();
    return root;
}

void Scene::Load(const std::function<void()>& build) {
    // A Load inside another just builds; the outermost one wakes everything together. If its build
    // throws, the list is dropped without waking what is in it.
    if (std::exchange(_isLoading, true)) return build();
    try {
        build();
    } catch (...) {
        _isLoading = false;
        _loaded.clear();
        throw;
    }
    // Cleared before Refresh, which leaves out the waking while a load is running.
    _isLoading = false;
    Refresh(std::exchange(_loaded, {}));
}

void Scene::Refresh(std::span<Component* const> components) {
    if (!_isLoading) {
        // All wake before the first is refreshed, so none is enabled while another in the list has
        // yet to wake.
        for (Component* component : components) component->Wake();
    }
    for (Component* component : components) component->Refresh();
}

NodeWalk Scene::Roots() const { return {_roots.First, nullptr, &Node::NextSibling}; }

NodeWalk Scene::Nodes(Search search) const {
    if (search == Search::IncludeInactive) return {_roots.First, nullptr, &Node::NextInPreOrder};
    // The step function tests just the nodes it moves to, so the first active root is looked for
    // here.
    Node* first = _roots.First;
    while (first && !first->_isActive) first = first->_next;
    return {first, nullptr, &Node::NextActiveInPreOrder};
}

NodeWalk Scene::BlueprintNodes() const { return {_blueprints.First, nullptr, &Node::NextInPreOrder}; }

Ref<Node> Scene::Find(std::string_view path, Search search) const {
    for (Node& node : Nodes(search)) {
        if (PathEndsAt(node, path)) return node;
    }
    return nullptr;
}

int Scene::DefineLayer(std::string_view name) {
    if (const int known = LayerIndex(name); known >= 0) return known;
    const auto free = std::ranges::find(_layerNames, std::string_view());
    if (free == _layerNames.end()) throw std::length_error("Every layer already has a name.");
    *free = name;
    return static_cast<int>(free - _layerNames.begin());
}

int Scene::LayerIndex(std::string_view name) const {
    const auto match = std::ranges::find(_layerNames, name);
    // Unnamed layers hold an empty string, so an empty name would otherwise find the first of
    // them.
    return name.empty() || match == _layerNames.end() ? -1 : static_cast<int>(match - _layerNames.begin());
}

std::string Scene::LayerName(int layer) const { return layer >= 0 && layer < kLayerCount ? _layerNames[layer] : ""; }

}  // namespace Kivra::Engine
