/*
 * Scrolls content behind a viewport and keeps a scrollbar in step with it. Both classes work
 * through the view's Offset: drags, the wheel and the thumb write it, and Fit turns it into
 * positions. Range, the content's height beyond the viewport's, limits it.
 */
#include "engine/ui/controls/scroll_view.h"

#include <algorithm>

#include "engine/reflection/members.h"

namespace Kivra::Engine {
namespace {

constexpr float kUnitsPerNotch = 60;
constexpr float kShortestThumb = 28;

}  // namespace

void ScrollView::Describe(Members& members) {
    members.Field("Offset", &ScrollView::Offset);
    members.Field("Viewport", &ScrollView::Viewport);
    members.Field("Content", &ScrollView::Content);
}

float ScrollView::Range() const {
    return Viewport && Content ? std::max(0.0f, Content->Place.Size.y - Viewport->Area().Height()) : 0;
}

// A positive range means the content has height, so the division is sound. Content 400 tall in a
// viewport of 100 has range 300 and fraction 0.25.
float ScrollView::VisibleFraction() const { return Range() > 0 ? 1 - Range() / Content->Place.Size.y : 1; }

void ScrollView::ScrollTo(float offset) { Offset = offset > 0 ? std::min(offset, Range()) : 0; }

void ScrollView::Fit(Element&) {
    // Limited again, since the content or the viewport may have changed size since the last
    // scroll.
    ScrollTo(Offset);
    if (Content) Content->Place.Position.y = Offset;
}

void ScrollView::OnDrag(const Pointer&, const Vec2& delta) { ScrollTo(Offset + delta.y); }

void ScrollView::OnScroll(const Pointer&, float notches) { ScrollTo(Offset - notches * kUnitsPerNotch); }

void Scrollbar::Describe(Members& members) {
    members.Field("View", &Scrollbar::View);
    members.Field("Thumb", &Scrollbar::Thumb);
    Control::Describe(members);
}

float Scrollbar::ThumbLength() const {
    // The track's height has the last word, so a track under 28 is filled, not overrun. On a track
    // of 200, a fraction of 0.1 gives 28, not 20.
    return std::min(_track.Height(), std::max(kShortestThumb, _track.Height() * View->VisibleFraction()));
}

float Scrollbar::ThumbOffset() const { return Travel() * Clamp01(View->Offset / View->Range()); }

void Scrollbar::Fit(Element& element) {
    _track = element.Area;
    if (!View || View->Range() == 0) {
        element.Alpha = 0;
    } else if (Thumb) {
        Thumb->Place = UiPlace::Row(ThumbLength(), ThumbOffset());
    }
}

void Scrollbar::OnPress(const Pointer& pointer) {
    const auto point = pointer.PointOn(GetNode());
    if (!point || !View) return;
    _grip = _track.Max.y - ThumbOffset() - point->y;
    // With a thumb of 50 lying 30 down, a press 40 down grips it at 10; one 150 down misses, and
    // grips at 25.
    if (_grip < 0 || _grip > ThumbLength()) _grip = ThumbLength() / 2;
    MoveThumb(point->y);
}

void Scrollbar::OnDrag(const Pointer& pointer, const Vec2&) {
    if (const auto point = pointer.PointOn(GetNode()); point && View && IsHeldBy(pointer)) MoveThumb(point->y);
}

void Scrollbar::MoveThumb(float pointerY) {
    View->Offset = View->Range() * Clamp01((_track.Max.y - pointerY - _grip) / Travel());
}

}  // namespace Kivra::Engine
