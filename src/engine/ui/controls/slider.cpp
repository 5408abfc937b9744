/*
 * Keeps a number within two bounds and maps it to and from a position along a track. A press or
 * drag turns the pointer's x into a value through SetValue; Prepare turns the value back into
 * anchors for the fill and the handle.
 */
#include "engine/ui/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/members.h"

namespace Kivra::Engine {

void Slider::Describe(Members& members) {
    // A copy is given the bounds before the value that they limit.
    members.Field("MinValue", &Slider::MinValue);
    members.Field("MaxValue", &Slider::MaxValue);
    members.Property("Value", &Slider::Value, &Slider::SetValue);
    members.Field("Track", &Slider::Track);
    members.Field("Fill", &Slider::Fill);
    members.Field("Handle", &Slider::Handle);
    Control::Describe(members);
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) return;
    // The bounds may be given in reverse, but clamp needs the lower one first.
    value = std::clamp(value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    // Stored before raising, so a listener that asks for the value gets the new one.
    if (std::exchange(_value, value) != value) ValueChanged.Raise(value);
}

void Slider::Prepare(Element& element) {
    Control::Prepare(element);
    // Reversed bounds work too: value 8 from 10 to 0 gives -2 / -10 = 0.2.
    const float fraction = Clamp01((_value - MinValue) / (MaxValue - MinValue));
    if (Fill) Fill->Place.AnchorMax.x = fraction;
    if (Handle) Handle->Place.AnchorMin.x = Handle->Place.AnchorMax.x = fraction;
}

void Slider::OnPress(const Pointer& pointer) {
    const auto point = Track ? pointer.PointOn(Track->GetNode()) : std::nullopt;
    if (!point) return;
    const Rect& track = Track->Area();
    SetValue(std::lerp(MinValue, MaxValue, Clamp01((point->x - track.Min.x) / track.Width())));
}

void Slider::OnDrag(const Pointer& pointer, const Vec2&) {
    // A drag past either end stays at that bound, as the fraction is clamped.
    if (IsHeldBy(pointer)) OnPress(pointer);
}

}  // namespace Kivra::Engine
