#pragma once

#include "engine/math/math.h"

/// What a component implements to hear of pointers. Each kind of event goes to the nearest node, from the graphic under
/// the pointer upwards, that has running components of that kind, and there to all of them. A handler may destroy
/// whatever it likes; what it throws is logged.
namespace Kivra::Engine {

class Input;
struct Pointer;

class IPressHandler {
public:
    virtual ~IPressHandler() = default;

    virtual void OnPointerDown(const Pointer&) {}
    /// Goes to the node that had the down, wherever the pointer is by now.
    virtual void OnPointerUp(const Pointer&) {}
    /// In place of the up: the press became a drag of something else, the pointer is gone, or the node was hidden.
    virtual void OnPointerCancel(const Pointer&) {}
};

class IHoverHandler {
public:
    virtual ~IHoverHandler() = default;

    virtual void OnPointerEnter(const Pointer&) = 0;
    virtual void OnPointerExit(const Pointer&) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    /// A held pointer has moved by `delta` in the node's space. When another node had the down, dragging begins only
    /// after some way, so that an unsteady hand can still click.
    virtual void OnDrag(const Pointer&, const Vec2& delta) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;

    /// Positive is the wheel turned away from the user.
    virtual void OnScroll(const Pointer&, float notches) = 0;
};

/// Has the keyboard from a press on its node until a press anywhere else.
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;

    /// False when it has finished with the keyboard before that.
    virtual bool WantsKeys() const = 0;
    /// Every frame while it wants them.
    virtual void OnKeys(const Input& input) = 0;
    virtual void OnFocusLost() = 0;
};

}  // namespace Kivra::Engine
