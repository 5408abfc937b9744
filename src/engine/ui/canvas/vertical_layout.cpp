#include "engine/ui/canvas/vertical_layout.h"

#include "engine/reflection/members.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas/ui_rect.h"

namespace Kivra::Engine {

void VerticalLayout::Describe(Members& members) {
    members.Field("Spacing", &VerticalLayout::Spacing);
    members.Field("Padding", &VerticalLayout::Padding);
}

// A row's height may follow from its width, so the rows are stacked once to give them that, and again when they know.
void VerticalLayout::Prepare(Element&) { Stack(); }

void VerticalLayout::Fit(Element& element) {
    const float height = Stack();
    UiRect* const frame = element.Frame;
    if (frame && frame->Place.AnchorMin.y == frame->Place.AnchorMax.y) frame->Place.Size.y = height;
}

float VerticalLayout::Stack() {
    float top = Padding;
    float bottom = Padding;
    for (const Node& child : GetNode().Children()) {
        const auto row = child.IsActive() ? child.GetComponent<UiRect>() : nullptr;
        if (!row) continue;
        row->Place = UiPlace::Row(row->Place.Size.y, top, Padding);
        bottom = top + row->Place.Size.y;
        top = bottom + Spacing;
    }
    return bottom + Padding;
}

}  // namespace Kivra::Engine
