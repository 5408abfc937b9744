/*
 * Turns a place relative to a parent into a rectangle around the node's own pivot, and builds the
 * usual places. Resolve needs the parent's area settled first, and leaves both the area and the
 * node's position behind.
 */
#include "engine/ui/canvas/ui_rect.h"

#include "engine/reflection/members.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {

UiPlace UiPlace::Inset(float left, float top, float right, float bottom) {
    // Margins of 10 left and 30 right give position -10 and size -40: in a parent 200 wide, it
    // spans 10 to 170.
    return {.Position{(left - right) / 2, (bottom - top) / 2}, .Size{-left - right, -top - bottom}};
}

UiPlace UiPlace::At(const Vec2& anchor, const Vec2& offset, const Vec2& size) {
    return {anchor, anchor, anchor, offset, size};
}

UiPlace UiPlace::Row(float height, float top, float sideMargin) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * sideMargin, height}};
}

UiPlace UiPlace::Column(float from, float to, float margin) {
    return {.AnchorMin{from, 0}, .AnchorMax{to, 1}, .Size{-2 * margin, -2 * margin}};
}

void UiRect::Describe(Members& members) {
    members.Stored(&UiRect::Place);
    members.Field("ClipsChildren", &UiRect::ClipsChildren);
}

void UiRect::Resolve(const Rect& parent) {
    const Rect anchored{parent.At(Place.AnchorMin), parent.At(Place.AnchorMax)};
    const Vec2 size = anchored.Size() + Place.Size;
    const Vec2 pivot = anchored.At(Place.Pivot) + Place.Position;
    // Returning here leaves the node where it was, so no NaN reaches its transform.
    if (!IsFinite(Vec4(size, pivot))) {
        _area = {};
        return;
    }
    _area = {-Place.Pivot * size, (1.0f - Place.Pivot) * size};

    // A node that stays where it is keeps its cached world transform.
    Node& node = GetNode();
    if (Vec2(node.LocalPosition()) != pivot) node.SetLocalPosition({pivot, node.LocalPosition().z});
}

}  // namespace Kivra::Engine
