#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/reflection/class_of.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/routine.h"

namespace Kivra::Engine {

class Node;
class Scene;

/// A behaviour or a property of a node.
///
///     class Spinner : public Engine::Component {
///     public:
///         static void Describe(Engine::Members& members);  // See engine/reflection/members.h.
///         float Speed = 90;
///
///     private:
///         void Update() override;
///     };
///
/// A component is default-constructible, and has no node yet in its constructor; its work begins in Awake. Any
/// callback may create, destroy, enable and disable whatever it likes, itself included. What a callback throws is
/// logged, and the frame goes on. Components are called in the order in which they woke.
class Component : public Object {
public:
    /// Lists nothing. A class with members of its own hides this.
    static void Describe(Members&) {}

    const ClassInfo& Class() const final { return _kind->Class; }
    /// Of the most derived class, without namespace.
    const std::string& ClassName() const;

    Node& GetNode() const { return *_node; }
    Scene& GetScene() const;
    const FrameTime& Time() const;

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);

    /// True between OnEnable and OnDisable: the component is enabled and its node is active in the scene.
    bool IsRunning() const { return _isRunning; }

    /// Runs `routine` up to its first wait. It goes on until it ends or is stopped, the node is deactivated or the
    /// component is destroyed; disabling the component does not stop it. On an inactive node it is refused with an
    /// error line.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Destroys the component at the end of the frame.
    void Destroy();
    /// Destroys it now. Its memory lasts until the frame ends, so a callback may return safely.
    void DestroyImmediate();

protected:
    Component() = default;

    /// Once, when the node is first active in the scene, whether or not the component is enabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first update of any kind.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only after an Awake. The rest of the subtree that is being destroyed can still be reached.
    virtual void OnDestroy() {}
    /// The application was suspended or has come back.
    virtual void OnPause(bool /*paused*/) {}
    /// The application is about to end; the whole scene is still there.
    virtual void OnQuit() {}

private:
    friend class Node;
    friend class Scene;

    /// What the engine knows of a component class. Only classes that override a per-frame callback are visited for it.
    struct Kind {
        const ClassInfo& Class;
        Component* (*Make)();
        bool HasFixedUpdate;
        bool HasUpdate;
        bool HasLateUpdate;
    };

    template <class T>
    static const Kind& KindOf() {
        // An inherited callback still has this type; an override has another, or cannot be named from here.
        using Inherited = void (Component::*)();
        static const Kind kind{ClassOf<T>(), []() -> Component* { return new T(); },
                               !requires {requires std::same_as<decltype(&T::FixedUpdate), Inherited>;
    }
    , !requires { requires std::same_as<decltype(&T::Update), Inherited>; }
    , !requires { requires std::same_as<decltype(&T::LateUpdate), Inherited>; }
    ,
};
return kind;
}  // namespace Kivra::Engine

/// Calls Awake if it is due.
void Wake();
/// Calls Awake, OnEnable or OnDisable, as the component's flag and its node now ask.
void Refresh();
/// Calls OnDisable and OnDestroy.
void Retire();
void Call(void (Component::*callback)());

Node* _node = nullptr;
const Kind* _kind = nullptr;
bool _isEnabled = true;
bool _isAwake = false;
bool _isWaking = false;
bool _isRunning = false;
bool _isStarted = false;
bool _isRetired = false;
bool _hasRoutines = false;
}
;

}  // namespace Kivra::Engine
