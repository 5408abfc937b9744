#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/frame_time.h"
#include "engine/scene/node.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/system.h"

namespace Kivra::Engine {

/// Where a copy goes, and what is done to it before its components wake.
struct Placement {
    /// None makes it a root of the scene; one that has been destroyed fails the copy. Under a blueprint's node it
    /// becomes part of that blueprint.
    Ref<Node> Parent;
    /// In the world. Without it the copy keeps the local pose of its source.
    std::optional<Pose> WorldPose;
    std::function<void(Node&)> Configure;
};

/// Owns the nodes and their components, and runs their frames. Main thread only.
///
///     Scene scene;
///     scene.CreateNode("Fan").AddComponent<Spinner>();
///     scene.Step();
///
/// A frame is: the fixed steps that are due, the updates, the routines, the late updates, drawing, the end-of-frame
/// routines, and the destructions that were asked for. The scene has no clock of its own: whoever steps it says how
/// much time has passed.
class Scene {
public:
    explicit Scene(std::string name = "Main");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    /// Destroys the roots from the last to the first, then the systems.
    ~Scene();

    /// The scene that was last made or stepped; the player has only one. Throws NullReferenceError when there is none.
    static Scene& Current();

    const std::string& Name() const { return _name; }

    // Making things

    /// A new last root.
    Node& CreateNode(std::string name, const Vec3& position = kZero);

    /// The root of a stored subtree. It is not in the scene: its components never wake, and no search finds it.
    Node& CreateBlueprint(std::string name);

    /// Copies a blueprint, or a node of the scene, with its subtree and under the same name. References into the
    /// subtree point into the copy. The copy's components wake together, before this returns.
    Node& Instantiate(Node& source, const Placement& placement = {});

    /// Runs `build` with every callback held back, so that components can be wired to each other and given their
    /// values first. Then they all wake in the order they were added, and after that they are all enabled.
    void Load(const std::function<void()>& build);

    // Finding things

    NodeWalk Roots() const;
    /// Every node of the scene, each before its children.
    NodeWalk Nodes(Search search = Search::IncludeInactive) const;
    /// Every node of every blueprint.
    NodeWalk BlueprintNodes() const;

    /// The first node with that name, or whose path ends that way ("Arm/Hand"). With a leading slash the path starts
    /// at a root.
    Ref<Node> Find(std::string_view path, Search search = Search::ActiveOnly) const;

    template <class T>
    Ref<T> FindComponent(Search search = Search::ActiveOnly) const {
        return Nodes(search).FirstComponent<T>();
    }
    template <class T>
    std::vector<Ref<T>> FindComponents(Search search = Search::ActiveOnly) const {
        return Nodes(search).Components<T>();
    }

    // Layers. Layer 0 is "Default"; the others have no name until they are given one.

    /// The layer of that name, which is the first unnamed one if none has it yet. Throws when all are named.
    int DefineLayer(std::string_view name);
    /// -1 for an unknown name.
    int LayerIndex(std::string_view name) const;
    /// Empty for an unnamed layer and outside 0 to 31.
    std::string LayerName(int layer) const;

    // Systems

    /// The scene's system of that class, made from `Scene&` on first use.
    template <std::derived_from<System> T>
    T& Use() {
        if (T* existing = FindSystem<T>()) return *existing;
        std::unique_ptr<System> system = std::make_unique<T>(*this);
        return static_cast<T&>(*_systems.emplace_back(std::move(system)));
    }
    template <std::derived_from<System> T>
    T* FindSystem() const {
        for (const auto& system : _systems) {
            if (auto* match = dynamic_cast<T*>(system.get())) return match;
        }
        return nullptr;
    }

    // Running

    /// Runs one frame, `deltaSeconds` after the previous one.
    void Step(double deltaSeconds = kFrameInterval);
    const FrameTime& Time() const { return _time; }

    /// Tells the awake components on active nodes, when the state changes.
    void SetPaused(bool paused);
    /// Tells the same components that the application is about to end.
    void NotifyQuit();

    /// Asks whoever steps the scene to stop after this frame.
    void RequestQuit() { _isQuitRequested = true; }
    bool IsQuitRequested() const { return _isQuitRequested; }

private:
    friend class Component;
    friend class Node;

    using Callback = void (Component::*)();

    Node& Make(std::string name, Node* parent, bool isBlueprint);
    void Bury(Node& node);
    void Refresh(std::span<Component* const> components);
    void Enlist(Component& component);

    void RunFixedSteps(double until);
    void RunStarts();
    void Run(const std::vector<Component*>& components, Callback callback);
    void Run(void (System::*phase)());
    void Notify(const std::function<void(Component&)>& notice);
    void DestroyDoomed();
    void FreeBuried();

    std::string _name;
    std::vector<std::unique_ptr<System>> _systems;
    std::vector<std::unique_ptr<Node>> _nodes;
    Node::Siblings _roots;
    Node::Siblings _blueprints;
    std::array<std::string, kLayerCount> _layerNames{"Default"};

    // Destroyed, and freed when the frame ends. Until then plain pointers to them are safe, as in the lists below.
    std::vector<std::unique_ptr<Node>> _buriedNodes;
    std::vector<std::unique_ptr<Component>> _buriedComponents;

    std::vector<Component*> _fixedUpdaters;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _loaded;
    std::vector<Ref<Component>> _unstarted;
    std::vector<Ref<Object>> _doomed;

    FrameTime _time;
    double _fixedTime = 0;
    RoutineScheduler _routines{_time};
    bool _isLoading = false;
    bool _isStepping = false;
    bool _isPaused = false;
    bool _isQuitRequested = false;
};

}  // namespace Kivra::Engine
