#pragma once

#include "engine/ui/canvas/ui_rect.h"
#include "engine/ui/controls/control.h"

namespace Kivra::Engine {

/// Moves tall content up and down behind a viewport, by the wheel or by dragging.
class ScrollView final : public Widget, public IDragHandler, public IScrollHandler {
public:
    static void Describe(Members& members);

    /// How far the content has moved up, in canvas units. It is brought within Range when the canvas is arranged.
    float Offset = 0;
    /// It should clip its children.
    Ref<UiRect> Viewport;
    /// A row at the top of the viewport, as tall as it needs to be.
    Ref<UiRect> Content;

    /// The offset that shows the end of the content; 0 when it all fits.
    float Range() const;
    /// How much of the content is seen at once, up to 1.
    float VisibleFraction() const;

private:
    void Fit(Element& element) override;
    void OnDrag(const Pointer& pointer, const Vec2& delta) override;
    void OnScroll(const Pointer& pointer, float notches) override;

    void ScrollTo(float offset);
};

/// The track beside a scroll view, as an earlier sibling of its viewport, so that the content is measured first. It is
/// not seen while all the content is.
class Scrollbar final : public Control, public IDragHandler {
public:
    static void Describe(Members& members);

    Ref<ScrollView> View;
    /// A child, which stands for the part that is seen. Pressing beside it brings its middle there.
    Ref<UiRect> Thumb;

private:
    void Fit(Element& element) override;
    void OnPress(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer, const Vec2& delta) override;

    float ThumbLength() const;
    /// How far the thumb can move, and how far down it is.
    float Travel() const { return _track.Height() - ThumbLength(); }
    float ThumbOffset() const;
    void MoveThumb(float pointerY);

    Rect _track;
    /// From the top of the thumb down to where it is held.
    float _grip = 0;
};

}  // namespace Kivra::Engine
