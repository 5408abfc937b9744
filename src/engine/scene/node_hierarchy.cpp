/*
 * Keeps nodes in a tree of doubly linked sibling lists and walks it without recursion. A node
 * without a parent hangs in one of two lists of the scene, for roots or for blueprints, so linking
 * and walking treat the top level like the rest. SetParent checks first and changes afterwards, so
 * a refused call leaves the tree as it was. The walks are small step functions that a NodeWalk
 * carries together with its start and the node it must not leave.
 */
#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {

Node& Node::Root() {
    Node* root = this;
    while (root->_parent) root = root->_parent;
    return *root;
}

bool Node::IsInside(const Node& ancestor) const {
    const Node* node = this;
    while (node && node != &ancestor) node = node->_parent;
    return node != nullptr;
}

void Node::SetParent(const Ref<Node>& parent, Keep keep) {
    Node* const next = parent.Get();
    // A parent that is gone is not the same as no parent: silently making the node a root would lose its place.
    if (!next && parent.IsSet()) ThrowNullReference(true);
    // Relinking would move the node behind its siblings; the same parent again keeps its place.
    if (next == _parent) return;
    const auto refuse = [this](std::string_view reason) {
        throw std::invalid_argument(fmt::format("Cannot set the parent of '{}': {}.", _name, reason));
    };
    if (_isDying || (next && next->_isDying)) refuse("one of the two is being destroyed");
    if (next && (next->_isBlueprint != _isBlueprint || &next->_scene != &_scene)) refuse("they are not in one scene");
    // IsInside counts a node as inside itself, so this also refuses the node as its own parent. A
    // cycle would keep the loops that climb _parent from ending.
    if (next && next->IsInside(*this)) refuse("it would be its own ancestor");

    // Read before Unlink, since the world transform is derived through the old parent.
    // RestoreWorldTransform then solves for the local values under the new one, so it has to
    // follow Link and Invalidate.
    const WorldTransform world = World();
    Unlink();
    Link(next);
    Invalidate();
    if (keep == Keep::WorldPose) RestoreWorldTransform(world);
    RefreshActivity();
}

Node& Node::CreateChild(std::string name, const Vec3& localPosition) {
    Node& child = _scene.Make(std::move(name), this, _isBlueprint);
    child._layer = _layer;
    child.SetLocalPosition(localPosition);
    return child;
}

Node& Node::Child(int index) const {
    if (index < 0 || index >= _children.Count) {
        throw std::out_of_range(fmt::format("'{}' has no child {}.", _name, index));
    }
    return *std::next(Children().begin(), index);
}

NodeWalk Node::Children() const { return {_children.First, nullptr, &NextSibling}; }

NodeWalk Node::Subtree(Search search) {
    return {this, this, search == Search::ActiveOnly ? &NextActiveInPreOrder : &NextInPreOrder};
}

NodeWalk Node::Lineage() {
    return {this, nullptr, [](Node& current, const Node*) { return current._parent; }};
}

Ref<Node> Node::Find(std::string_view path) const {
    // Siblings may share a name, so every one that matches a step is followed.
    std::vector<const Node*> reached{this};
    while (!reached.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        std::vector<const Node*> next;
        for (const Node* node : reached) {
            for (Node& child : node->Children()) {
                if (child._name != step) continue;
                if (slash == std::string_view::npos) return child;
                next.push_back(&child);
            }
        }
        reached = std::move(next);
        // On the last step nothing was put into next, so the loop ends here; npos + 1 wraps to 0
        // and removes nothing.
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

Node* Node::NextSibling(Node& current, const Node*) { return current._next; }

Node* Node::NextInPreOrder(Node& current, const Node* top) {
    return current._children.First ? current._children.First : NextAfterSubtree(current, top);
}

// An inactive node is left through NextAfterSubtree, which passes over its descendants too. The
// node that a walk starts at is not tested here.
Node* Node::NextActiveInPreOrder(Node& current, const Node* top) {
    Node* next = NextInPreOrder(current, top);
    while (next && !next->_isActive) next = NextAfterSubtree(*next, top);
    return next;
}

// Climbs until a node has a next sibling. Reaching top ends the walk before the siblings of top
// are tried; with a null top it goes on to the next root.
Node* Node::NextAfterSubtree(Node& current, const Node* top) {
    for (Node* node = &current; node && node != top; node = node->_parent) {
        if (node->_next) return node->_next;
    }
    return nullptr;
}

Node::Siblings& Node::SiblingList() const {
    if (_parent) return _parent->_children;
    return _isBlueprint ? _scene._blueprints : _scene._roots;
}

void Node::Link(Node* parent) {
    _parent = parent;
    // SiblingList depends on _parent, so Link sets that first and Unlink clears it last.
    Siblings& siblings = SiblingList();
    _previous = std::exchange(siblings.Last, this);
    (_previous ? _previous->_next : siblings.First) = this;
    ++siblings.Count;
}

void Node::Unlink() {
    Siblings& siblings = SiblingList();
    (_previous ? _previous->_next : siblings.First) = _next;
    (_next ? _next->_previous : siblings.Last) = _previous;
    --siblings.Count;
    _parent = _previous = _next = nullptr;
}

}  // namespace Kivra::Engine
