#pragma once

#include <optional>

#include "demo/common/core/stage_event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer/handlers.h"
#include "engine/ui/pointer/pointer.h"

// Components that turn the presses on their node's graphics into events.
namespace Kivra::Touch {

/// The base of the clicks: the first pointer down is held, and the others are ignored until it is up. A press that is
/// cancelled, as by scrolling the list that the node is in, ends without an event.
class CaptureHeldPointer : public Engine::Component, public Engine::IPressHandler {
public:
    bool IsPressing() const { return _pointer.has_value(); }
    /// Forgets the held pointer, and raises Clicked.
    void Click();

    void OnPointerDown(const Engine::Pointer& pointer) final;
    void OnPointerUp(const Engine::Pointer& pointer) final;
    void OnPointerCancel(const Engine::Pointer& pointer) final;

    Common::StageEventClass Clicked;

protected:
    virtual void OnReleased(double heldSeconds) = 0;

private:
    std::optional<Engine::PointerId> _pointer;
    double _pressTime = 0;
};

/// Clicks when the held pointer is released, wherever that is.
class CapturePointerClick final : public CaptureHeldPointer {
    void OnReleased(double) override { Click(); }
};

/// Clicks when the press was shorter than Timeframe, and fails otherwise.
class CaptureTimedClick final : public CaptureHeldPointer {
public:
    enum class CheckType { InsideTimeframe, OutsideTimeframe };

    static void Describe(Engine::Members& members);

    /// Has no effect on the decision.
    CheckType Check = CheckType::InsideTimeframe;
    /// Seconds.
    float Timeframe = 0;
    Common::StageEventClass Failed;

private:
    void OnReleased(double heldSeconds) override;
};

class CapturePointerDown final : public Engine::Component, public Engine::IPressHandler {
public:
    void Press() { Pressed.Invoke(); }
    void OnPointerDown(const Engine::Pointer&) override { Press(); }

    Common::StageEventClass Pressed;
};

class CapturePointerUp final : public Engine::Component, public Engine::IPressHandler {
public:
    void Release() { Released.Invoke(); }
    void OnPointerUp(const Engine::Pointer&) override { Release(); }

    Common::StageEventClass Released;
};

}  // namespace Kivra::Touch
