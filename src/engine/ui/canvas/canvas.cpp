/*
 * Connects a canvas's layout with the screen: Arrange and RayThrough serve pointing, and Draw
 * serves a view. Arrange and Draw share one _arrangement, so a call to either overwrites the
 * elements that the last one answered. Draw then has Painter turn the seen elements into batches.
 */
#include "engine/ui/canvas/canvas.h"

#include "engine/device/input.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/painter.h"

namespace Kivra::Engine {
namespace {

std::span<const Batch> Paint(Painter& painter, std::span<const Element> elements, const Mat4& worldToBatch) {
    painter.Begin();
    for (const Element& element : elements) {
        if (!element.IsSeen()) continue;
        const Mat4 transform = worldToBatch * element.Owner->LocalToWorld();
        // Otherwise NaN or infinity in a transform would reach the vertices.
        if (!IsFinite(transform)) continue;
        painter.SetLayer({transform, element.Clip, element.Alpha, element.Brightening});
        element.Look->Paint(painter, element.Area);
    }
    // The batches refer to the painter's buffers, so they are good until its next Begin.
    return painter.Finish();
}

}  // namespace

void Canvas::Describe(Members& members) {
    members.Field("Space", &Canvas::Space);
    members.Field("Size", &Canvas::Size);
    members.Field("WorldCamera", &Canvas::WorldCamera);
}

Ref<Canvas> Canvas::Holding(Node& node) { return node.Lineage().FirstComponent<Canvas>(); }

Ref<Camera> Canvas::SeenBy() const { return WorldCamera ? WorldCamera : Camera::Main(GetScene()); }

bool Canvas::IsShownIn(const View& view) const {
    if (Space == CanvasSpace::World) return true;
    if (Space == CanvasSpace::Overlay) return view.Kind == ViewKind::Screen;
    return view.Kind != ViewKind::Reflection && SeenBy().Get() == &view.Source;
}

Rect Canvas::AreaIn(const glm::ivec2& pictureSize) const {
    const Vec2 size = Space == CanvasSpace::World ? Size : Vec2(pictureSize);
    // Centred on the node: a picture of 1920 by 1080 runs from -960, -540 to 960, 540.
    return {-size / 2.0f, size / 2.0f};
}

std::span<const Element> Canvas::Arrange() {
    return _arrangement.Arrange(GetNode(), AreaIn(ScreenSize()), ArrangeFor::Pointing);
}

std::optional<Ray> Canvas::RayThrough(const Vec2& screenPoint) const {
    if (Space != CanvasSpace::World) {
        // Pixels count from a corner, the canvas from its middle: on a picture of 1920 by 1080,
        // pixel 960, 540 becomes 0, 0. The ray starts one unit before the sheet in order to meet
        // it.
        const Vec2 local = screenPoint + AreaIn(ScreenSize()).Min;
        return Ray{GetNode().TransformPoint({local, -1}), GetNode().Forward()};
    }
    const Ref<Camera> camera = SeenBy();
    if (!camera || !(camera->CullingMask & LayerBit(GetNode().Layer()))) return std::nullopt;
    return camera->ScreenPointToRay(screenPoint);
}

void Canvas::Draw(DrawList& list) {
    const View& view = list.GetView();
    if (!IsShownIn(view)) return;
    Node& node = GetNode();
    const Rect area = AreaIn(view.Size);
    const auto elements = _arrangement.Arrange(node, area, ArrangeFor::Drawing);
    Painter& painter = GetScene().Use<Painter>();
    if (Space == CanvasSpace::World) {
        list.AddWorldBatches(Paint(painter, elements, kIdentity), kIdentity, node.Position());
    } else {
        // WorldToLocal cancels out where the node stands in the scene, and the shift by -area.Min
        // moves the canvas's corner to pixel 0, 0.
        list.AddScreenBatches(Paint(painter, elements, node.WorldToLocal()), Trs({-area.Min, 0}, kNoRotation),
                              Space == CanvasSpace::Overlay ? Pass::Foreground : Pass::Backdrop);
    }
}

}  // namespace Kivra::Engine
