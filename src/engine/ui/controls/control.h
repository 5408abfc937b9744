#pragma once

#include <optional>

#include "engine/ui/canvas/element.h"
#include "engine/ui/pointer/handlers.h"
#include "engine/ui/pointer/pointer.h"

namespace Kivra::Engine {

/// The base of what can be operated. The graphic on its node brightens under a pointer and darkens while held. One
/// pointer holds it at a time.
///
/// A copy of a control has its settings, its value and its own parts, and no listeners. A listener may destroy the
/// control that calls it.
class Control : public Widget, public IPressHandler, public IHoverHandler {
public:
    static void Describe(Members& members);

    /// When false it is dimmed, and swallows presses without answering them.
    bool IsInteractable = true;

protected:
    void Prepare(Element& element) override;

    bool IsHeldBy(const Pointer& pointer) const { return IsInteractable && _holder == pointer.Id; }

    virtual void OnPress(const Pointer&) {}
    /// The pointer that pressed it has let go while over it.
    virtual void OnClick() {}

private:
    void OnPointerDown(const Pointer& pointer) final;
    void OnPointerUp(const Pointer& pointer) final;
    void OnPointerCancel(const Pointer& pointer) final;
    void OnPointerEnter(const Pointer&) final { ++_hoverCount; }
    void OnPointerExit(const Pointer&) final { --_hoverCount; }

    std::optional<PointerId> _holder;
    int _hoverCount = 0;
};

}  // namespace Kivra::Engine
