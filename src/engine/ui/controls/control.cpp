/*
 * Follows one holding pointer from press to release, and tints the control to match. The first
 * pointer down holds it until its own release or cancel; others are ignored meanwhile. A click
 * needs that same pointer to let go over the node.
 */
#include "engine/ui/controls/control.h"

#include "engine/reflection/members.h"

namespace Kivra::Engine {
namespace {

constexpr float kLockedAlpha = 0.45f;
constexpr float kHoverBrightening = 0.1f;
constexpr float kHeldBrightening = -0.05f;

}  // namespace

void Control::Describe(Members& members) { members.Field("IsInteractable", &Control::IsInteractable); }

void Control::Prepare(Element& element) {
    if (!IsInteractable) {
        element.Alpha *= kLockedAlpha;
    } else if (_holder) {
        element.Brightening = kHeldBrightening;
    } else if (_hoverCount > 0) {
        element.Brightening = kHoverBrightening;
    }
}

void Control::OnPointerDown(const Pointer& pointer) {
    if (!IsInteractable || _holder) return;
    _holder = pointer.Id;
    OnPress(pointer);
}

void Control::OnPointerUp(const Pointer& pointer) {
    // Settled before the cancel, which clears the holder. OnClick comes last, as it may destroy
    // this control.
    const bool isClick = IsHeldBy(pointer) && pointer.IsOver(GetNode());
    OnPointerCancel(pointer);
    if (isClick) OnClick();
}

void Control::OnPointerCancel(const Pointer& pointer) {
    if (_holder == pointer.Id) _holder.reset();
}

}  // namespace Kivra::Engine
