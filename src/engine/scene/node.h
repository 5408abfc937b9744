#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

inline constexpr int kLayerCount = 32;

/// Whether a search enters nodes that are switched off.
enum class Search { ActiveOnly, IncludeInactive };

/// Which of its two poses a node keeps when it gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A walk over nodes that follows the hierarchy's own links: it allocates nothing, works at any depth, and sees
/// changes ahead of it. Moving or immediately destroying the node that it stands on cuts it short.
class NodeWalk {
public:
    using Step = Node* (*)(Node& current, const Node* top);

    class Iterator {
    public:
        using value_type = Node;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(Node* first, const Node* top, Step step) : _current(first), _top(top), _step(step) {}

        Node& operator*() const { return *_current; }
        Iterator& operator++() {
            _current = _step(*_current, _top);
            return *this;
        }
        Iterator operator++(int) { return std::exchange(*this, ++Iterator(*this)); }
        bool operator==(const Iterator& other) const { return _current == other._current; }

    private:
        Node* _current = nullptr;
        const Node* _top = nullptr;
        Step _step = nullptr;
    };

    NodeWalk(Node* first, const Node* top, Step step) : _begin(first, top, step) {}

    Iterator begin() const { return _begin; }
    Iterator end() const { return {}; }

    /// The components of the walked nodes that are a `T`, in order.
    template <class T>
    std::vector<Ref<T>> Components() const;
    template <class T>
    Ref<T> FirstComponent() const;

private:
    Iterator _begin;
};

/// One object of the scene: a name, a place in the hierarchy, a transform and components. The scene owns it; keep a
/// Ref to it. Main thread only.
///
/// World values are cached, and recomputed only when they are read after a change above them. Neither writing nor
/// reading a transform allocates. A value that is not finite is refused with an error line.
class Node final : public Object {
public:
    static void Describe(Members& members);
    const ClassInfo& Class() const override;

    Scene& GetScene() const { return _scene; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    /// A layer outside 0 to 31 is refused with an error line.
    void SetLayer(int layer);

    /// The node's own flag.
    bool IsActive() const { return _isActive; }
    /// True when the node and all its ancestors are active. Never for a blueprint.
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
    void SetActive(bool active);

    /// True for every node of a stored subtree; see Scene::CreateBlueprint.
    bool IsBlueprint() const { return _isBlueprint; }

    /// Destroys the node with its subtree at the end of the frame.
    void Destroy();
    /// Destroys them now. Their memory lasts until the frame ends, so a callback may return safely.
    void DestroyImmediate();

    // Hierarchy

    Ref<Node> Parent() const { return _parent; }
    /// The topmost ancestor, or the node itself.
    Node& Root();
    /// True for the node itself too.
    bool IsInside(const Node& ancestor) const;

    /// Makes the node the last child of `parent`, or with none a root. Throws std::invalid_argument and changes
    /// nothing when that would close a cycle, mix a blueprint with the scene, or involve a node being destroyed, and
    /// NullReferenceError when `parent` has been destroyed.
    void SetParent(const Ref<Node>& parent, Keep keep = Keep::WorldPose);

    /// A new last child on this node's layer.
    Node& CreateChild(std::string name, const Vec3& localPosition = kZero);

    int ChildCount() const { return _children.Count; }
    /// Throws std::out_of_range. Linear in `index`; to visit them all use Children.
    Node& Child(int index) const;
    NodeWalk Children() const;

    /// The node and its descendants, each before its children. ActiveOnly leaves out the branches below this node
    /// that are switched off, whatever the state of this node and its ancestors, so it works on blueprints too.
    NodeWalk Subtree(Search search = Search::IncludeInactive);
    /// The node, its parent and so on up.
    NodeWalk Lineage();

    /// A child by name, or a descendant by a path such as "Hips/Spine"; active or not.
    Ref<Node> Find(std::string_view path) const;

    // Components

    /// Adds a component, which wakes at once if the node is active. `configure(T&)` runs before it does.
    template <std::derived_from<Component> T, class Configure>
    T& AddComponent(Configure&& configure) {
        auto& component = static_cast<T&>(Attach(Component::KindOf<T>()));
        configure(component);
        static_cast<Component&>(component).Refresh();
        return component;
    }
    template <std::derived_from<Component> T>
    T& AddComponent() {
        return AddComponent<T>([](T&) {});
    }

    /// The first component that is a `T`, which may be a base class or an interface; or none.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    Ref<Component> GetComponent(std::string_view className) const;

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> matches;
        AppendComponents(matches);
        return matches;
    }

    /// GetComponent over the Subtree.
    template <class T>
    Ref<T> FindComponent(Search search = Search::ActiveOnly) {
        return Subtree(search).FirstComponent<T>();
    }
    template <class T>
    std::vector<Ref<T>> FindComponents(Search search = Search::ActiveOnly) {
        return Subtree(search).Components<T>();
    }

    // Transform, relative to the parent

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& position);
    /// Normalises the rotation.
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);

    // Transform, in the world

    Mat4 LocalToWorld() const { return World().Matrix; }
    /// The zero matrix when the node is scaled to nothing.
    Mat4 WorldToLocal() const { return Inverse(World().Matrix); }
    Vec3 Position() const { return World().Matrix[3]; }
    /// The product of the local rotations from the root down; scales do not bend it.
    Quat Rotation() const { return World().Rotation; }
    /// The scale along the node's own axes. It cannot tell the shear under a rotated, unevenly scaled ancestor.
    Vec3 LossyScale() const;

    /// Under a parent that is scaled to nothing, no local position leads there, and the node stays as it is.
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPose(const Pose& pose);
    Pose GetPose() const { return {Position(), Rotation()}; }

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    /// Turns the forward axis to a point of the world. Nothing happens when the node stands on that point.
    void LookAt(const Vec3& target, const Vec3& up = kUp);

    Vec3 TransformPoint(const Vec3& local) const { return Engine::TransformPoint(World().Matrix, local); }
    Vec3 InverseTransformPoint(const Vec3& world) const { return Engine::TransformPoint(WorldToLocal(), world); }

private:
    friend class Component;
    friend class NodeWalk;
    friend class Scene;

    struct Siblings {
        Node* First = nullptr;
        Node* Last = nullptr;
        int Count = 0;
    };

    struct WorldTransform {
        Mat4 Matrix = kIdentity;
        Quat Rotation = kNoRotation;
    };

    Node(Scene& scene, std::string name, bool isBlueprint);

    static Node* NextSibling(Node& current, const Node* top);
    static Node* NextInPreOrder(Node& current, const Node* top);
    static Node* NextActiveInPreOrder(Node& current, const Node* top);
    static Node* NextAfterSubtree(Node& current, const Node* top);

    Siblings& SiblingList() const;
    void Link(Node* parent);
    void Unlink();
    void RefreshActivity();

    Component& Attach(const Component::Kind& kind);
    void Bury(Component& component);

    template <class T>
    void AppendComponents(std::vector<Ref<T>>& matches) const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) matches.emplace_back(match);
        }
    }

    const WorldTransform& World() const {
        if (_isStale) Recompute();
        return _world;
    }
    void Recompute() const;
    void Invalidate();
    void RestoreWorldTransform(const WorldTransform& world);
    void RefuseNotFinite(std::string_view what) const;

    // What posing touches comes first, to share cache lines.
    Node* _parent = nullptr;
    Node* _next = nullptr;
    Siblings _children;
    /// The way back down during Recompute.
    mutable const Node* _staleChild = nullptr;
    Vec3 _localPosition = kZero;
    Quat _localRotation = kNoRotation;
    Vec3 _localScale = kOne;
    /// When set, it is set on every descendant too.
    mutable bool _isStale = true;
    mutable WorldTransform _world;

    Node* _previous = nullptr;
    Scene& _scene;
    /// The node's place in the scene's storage.
    std::size_t _slot = 0;
    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _isActive = true;
    bool _isActiveInHierarchy = false;
    bool _isBlueprint;
    bool _isDying = false;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
std::vector<Ref<T>> NodeWalk::Components() const {
    std::vector<Ref<T>> matches;
    for (const Node& node : *this) node.AppendComponents(matches);
    return matches;
}

template <class T>
Ref<T> NodeWalk::FirstComponent() const {
    for (const Node& node : *this) {
        if (Ref<T> match = node.GetComponent<T>()) return match;
    }
    return nullptr;
}

}  // namespace Kivra::Engine
