/*
 * Follows one press from down to up by the pointer id in _pointer, then passes the time it was
 * held to OnReleased, where the derived class decides on the event.
 */
#include "demo/common/components/pointer_capture.h"

#include "engine/reflection/members.h"

namespace Kivra::Touch {

void CaptureHeldPointer::Click() {
    // Emptied before the event, so a listener finds IsPressing() false, and the later release of
    // that pointer is ignored.
    _pointer.reset();
    Clicked.Invoke();
}

void CaptureHeldPointer::OnPointerDown(const Engine::Pointer& pointer) {
    if (_pointer) return;
    _pointer = pointer.Id;
    _pressTime = Time().Now;
}

void CaptureHeldPointer::OnPointerUp(const Engine::Pointer& pointer) {
    if (_pointer != pointer.Id) return;
    _pointer.reset();
    OnReleased(Time().Now - _pressTime);
}

void CaptureHeldPointer::OnPointerCancel(const Engine::Pointer& pointer) {
    if (_pointer == pointer.Id) _pointer.reset();
}

void CaptureTimedClick::Describe(Engine::Members& members) {
    members.Field("Check", &CaptureTimedClick::Check);
    members.Field("Timeframe", &CaptureTimedClick::Timeframe);
}

void CaptureTimedClick::OnReleased(double heldSeconds) {
    // A press of exactly Timeframe fails: at 0.5, a press of 0.49 seconds clicks and one of 0.5
    // does not.
    if (heldSeconds < Timeframe) {
        Click();
    } else {
        Failed.Invoke();
    }
}

}  // namespace Kivra::Touch
