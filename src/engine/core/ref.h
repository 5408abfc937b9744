#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace Kivra::Engine {

class ClassInfo;

/// Thrown where something that must exist is absent or has been destroyed.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Anything whose members can be reached by name. See engine/reflection/members.h.
class Reflectable {
public:
    virtual ~Reflectable() = default;
    virtual const ClassInfo& Class() const = 0;
};

/// Outlives its object, to tell the handles that it is gone. Its address is the object's identity, and cannot be
/// reused while a handle to it exists.
struct Lifeline {
    std::atomic<bool> IsAlive{true};
};

/// The base of everything that a Ref can point to: nodes and components.
class Object : public Reflectable {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override { Expire(); }

    bool IsDestroyed() const { return !_lifeline->IsAlive.load(std::memory_order_relaxed); }

protected:
    Object() = default;

    /// From here on every handle reads as null.
    void Expire() { _lifeline->IsAlive.store(false, std::memory_order_relaxed); }

private:
    template <class T>
    friend class Ref;

    std::shared_ptr<Lifeline> _lifeline = std::make_shared<Lifeline>();
};

[[noreturn]] void ThrowNullReference(bool wasDestroyed);

/// A handle to a node, a component, or an interface that a component implements. It owns nothing.
///
///     Ref<Node> target = node;
///     if (target) target->SetActive(false);  // False once the node is destroyed.
///     target->Name();                        // Throws NullReferenceError then.
///
/// Handles compare and hash by identity, also after the object is gone. Any thread may copy, compare and test one;
/// only the main thread may follow it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::convertible_to<T*> Pointer>
    Ref(Pointer object) : _object(object) {
        if (const Object* owner = OwnerOf(_object)) _lifeline = owner->_lifeline;
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U& object) : Ref(&object) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : _object(other.Get()), _lifeline(other._lifeline) {}

    /// The object, or null when there is none or it has been destroyed. Do not keep the pointer.
    T* Get() const { return _lifeline && _lifeline->IsAlive.load(std::memory_order_relaxed) ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = Get();
        if (!object) [[unlikely]] {
            ThrowNullReference(IsSet());
        }
        return *object;
    }

    /// True when the handle was given an object, living or not.
    bool IsSet() const { return _lifeline != nullptr; }

    /// The same object as another class or interface; empty when it is not one, or is gone. Main thread only.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    const void* Identity() const { return _lifeline.get(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Identity() == other.Identity();
    }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator<(const Ref& other) const { return std::less<>()(Identity(), other.Identity()); }

private:
    template <class U>
    friend class Ref;

    static const Object* OwnerOf(const T* object) {
        if constexpr (std::derived_from<T, Object>) {
            return object;
        } else {
            return dynamic_cast<const Object*>(object);
        }
    }

    T* _object = nullptr;
    std::shared_ptr<const Lifeline> _lifeline;
};

}  // namespace Kivra::Engine

template <class T>
struct std::hash<Kivra::Engine::Ref<T>> {
    std::size_t operator()(const Kivra::Engine::Ref<T>& ref) const { return std::hash<const void*>()(ref.Identity()); }
};
