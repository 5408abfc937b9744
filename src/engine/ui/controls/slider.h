#pragma once

#include "engine/core/event.h"
#include "engine/ui/canvas/ui_rect.h"
#include "engine/ui/controls/control.h"

namespace Kivra::Engine {

/// A number between two bounds, set by pressing or dragging along a track.
class Slider final : public Control, public IDragHandler {
public:
    static void Describe(Members& members);

    float Value() const { return _value; }
    /// Keeps it within the bounds, and raises ValueChanged when that is a change. What is no number is ignored.
    void SetValue(float value);

    /// At the left and the right end of the track.
    float MinValue = 0;
    float MaxValue = 1;
    Ref<UiRect> Track;
    /// Children of the track: the first reaches from its left end to the value, the second stands there.
    Ref<UiRect> Fill;
    Ref<UiRect> Handle;
    Event<float> ValueChanged;

private:
    void Prepare(Element& element) override;
    void OnPress(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer, const Vec2& delta) override;

    float _value = 0;
};

}  // namespace Kivra::Engine
