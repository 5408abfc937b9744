#pragma once

#include <optional>

#include "engine/ui/pointer/pointer.h"

namespace Kivra::Engine {

/// Turns what one pointer does, frame by frame, into the events of handlers.h.
class PointerTracker {
public:
    PointerTracker();

    /// The pointer's new aim, and the node that is under it there. Aiming nowhere cancels a press.
    void Move(const Aim& aim, const Ref<Node>& target);
    /// Only a change does anything.
    void SetPressed(bool isPressed);
    bool IsPressed() const { return _isPressed; }
    void Scroll(float notches);

    const Pointer& Record() const { return _pointer; }

private:
    void Hover();
    void Drag();
    void CancelPress();

    Pointer _pointer;
    Ref<Node> _hovered;
    Ref<Node> _pressed;
    Ref<Node> _dragged;
    /// On the dragged node: where the press began, then where the last drag event left off.
    std::optional<Vec2> _dragPoint;
    bool _isPressed = false;
};

}  // namespace Kivra::Engine
