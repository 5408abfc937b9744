/*
 * Two graphics that hand their rectangle and tint to the painter, one as a box and one as a
 * picture.
 */
#include "engine/ui/graphics/images.h"

#include "engine/reflection/members.h"
#include "engine/ui/canvas/painter.h"

namespace Kivra::Engine {

void UiImage::Describe(Members& members) {
    members.Field("CornerRadius", &UiImage::CornerRadius);
    // This Describe hides the base's, so the shared settings are described only through this call.
    Graphic::Describe(members);
}

void UiImage::Paint(Painter& painter, const Rect& area) { painter.Box(area, CornerRadius, Tint); }

void RawImage::Describe(Members& members) {
    members.Field("Picture", &RawImage::Picture);
    Graphic::Describe(members);
}

void RawImage::Paint(Painter& painter, const Rect& area) { painter.Picture(area, Picture, Tint); }

}  // namespace Kivra::Engine
