/*
 * Keeps the hover, press and drag state of one pointer and sends handlers the events that follow
 * from its changes. Move records the aim and target first, because the events carry that record,
 * then drops a press or drag that cannot go on, and only then hovers and drags. SetPressed picks
 * the nodes for a press and a drag separately, so a button inside a scrolling list can have the
 * first and the list the second.
 */
#include "engine/ui/pointer/pointer_tracker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/pointer/handlers.h"

namespace Kivra::Engine {
namespace {

/// Canvas units. A ray from a pinching hand wanders far more than a mouse that is being clicked.
constexpr float kMouseDragThreshold = 8;
constexpr float kRayDragThreshold = 24;

PointerId NewPointerId() {
    static std::uint64_t last = 0;
    return PointerId{++last};
}

/// The nearest node from `start` upwards with a running `Handler`.
template <class Handler>
Ref<Node> NearestWith(const Ref<Node>& start) {
    if (!start) return nullptr;
    const auto isRunning = [](const Ref<Handler>& handler) { return handler.template As<Component>()->IsRunning(); };
    for (Node& node : start->Lineage()) {
        if (std::ranges::any_of(node.GetComponents<Handler>(), isRunning)) return node;
    }
    return nullptr;
}

/// The node may be hidden by now: one that saw a hover or a press begin also hears of its end.
template <class Handler, class... Parameters, class... Arguments>
void Send(const Ref<Node>& node, void (Handler::*event)(Parameters...), const Arguments&... arguments) {
    if (!node) return;
    for (const Ref<Handler>& handler : node->GetComponents<Handler>()) {
        // An earlier handler in this loop may have destroyed this one. The test is for enabled
        // rather than running, so a hidden node still gets its exit or cancel.
        if (!handler || !handler.template As<Component>()->IsEnabled()) continue;
        RunGuarded([&] { (handler.Get()->*event)(arguments...); });
    }
}

}  // namespace

PointerTracker::PointerTracker() : _pointer{NewPointerId()} {}

void PointerTracker::Move(const Aim& aim, const Ref<Node>& target) {
    _pointer.AimedAt = aim;
    _pointer.Target = target;
    const bool isGone = std::holds_alternative<std::monostate>(aim);
    if (isGone || (_pressed && !_pressed->IsActiveInHierarchy())) CancelPress();
    if (isGone || (_dragged && !_dragged->IsActiveInHierarchy())) _dragged = nullptr;
    Hover();
    Drag();
}

void PointerTracker::SetPressed(bool isPressed) {
    // Called every frame with the current state, so an unchanged one ends here.
    if (std::exchange(_isPressed, isPressed) == isPressed) return;
    if (!isPressed) {
        _dragged = nullptr;
        // After a drag has cancelled the press, _pressed is null and no up is sent.
        Send(std::exchange(_pressed, nullptr), &IPressHandler::OnPointerUp, _pointer);
        return;
    }
    _pressed = NearestWith<IPressHandler>(_pointer.Target);
    _dragged = NearestWith<IDragHandler>(_pointer.Target);
    _dragPoint = _dragged ? _pointer.PointOn(*_dragged) : std::nullopt;
    Send(_pressed, &IPressHandler::OnPointerDown, _pointer);
}

void PointerTracker::Scroll(float notches) {
    if (notches != 0) Send(NearestWith<IScrollHandler>(_pointer.Target), &IScrollHandler::OnScroll, _pointer, notches);
}

void PointerTracker::Hover() {
    const Ref<Node> hovered = NearestWith<IHoverHandler>(_pointer.Target);
    // Moving between graphics that share a hover node sends neither exit nor enter.
    if (hovered == _hovered) return;
    Send(std::exchange(_hovered, hovered), &IHoverHandler::OnPointerExit, _pointer);
    Send(hovered, &IHoverHandler::OnPointerEnter, _pointer);
}

void PointerTracker::Drag() {
    const std::optional<Vec2> point = _dragged && _dragPoint ? _pointer.PointOn(*_dragged) : std::nullopt;
    if (!point || point == _dragPoint) return;
    const Vec2 delta = *point - *_dragPoint;
    if (_pressed && _pressed != _dragged) {
        const bool isMouse = std::holds_alternative<Vec2>(_pointer.AimedAt);
        // The drag point stays put below the threshold, so small moves add up: a mouse 5 units
        // from the press does nothing, and at 9 the press is cancelled and the first drag carries
        // all 9. With _pressed then null, later moves skip this test.
        if (glm::length(delta) < (isMouse ? kMouseDragThreshold : kRayDragThreshold)) return;
        CancelPress();
    }
    _dragPoint = point;
    Send(_dragged, &IDragHandler::OnDrag, _pointer, delta);
}

void PointerTracker::CancelPress() {
    Send(std::exchange(_pressed, nullptr), &IPressHandler::OnPointerCancel, _pointer);
}

}  // namespace Kivra::Engine
