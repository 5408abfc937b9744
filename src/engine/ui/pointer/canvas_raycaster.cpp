/*
 * Finds the graphic of one canvas that a pointer meets. While enabled, the component is registered
 * with the scene's PointerSystem, which calls Cast for its pointers and compares the distances
 * that come back.
 */
#include "engine/ui/pointer/canvas_raycaster.h"

#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/pointer/pointer_system.h"

namespace Kivra::Engine {

void CanvasRaycaster::Describe(Members& members) { members.Field("Laser", &CanvasRaycaster::Laser); }

void CanvasRaycaster::OnEnable() { GetScene().Use<PointerSystem>().Add(*this); }

void CanvasRaycaster::OnDisable() { GetScene().Use<PointerSystem>().Remove(*this); }

std::optional<CanvasHit> CanvasRaycaster::Cast(const Pointer& pointer) {
    const auto canvas = GetNode().GetComponent<Canvas>();
    const std::optional<Ray> ray = canvas && canvas->IsRunning() ? pointer.RayTo(*canvas) : std::nullopt;
    if (!ray) return std::nullopt;

    const auto elements = canvas->Arrange();
    // Walks backwards because later elements count as further in front, so the first match ends
    // the search.
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        if (!element->IsSeen() || !element->Look->BlocksPointers) continue;
        // A part cut away by the clip catches nothing.
        const Rect reachable = element->Area.Intersection(element->Clip);
        const std::optional<Vec2> point = reachable.IsEmpty() ? std::nullopt : MeetPlane(*ray, *element->Owner);
        if (!point || !reachable.Contains(*point)) continue;
        // The point returns to world space to be measured. Screen canvases report 0, so no world
        // canvas with a positive distance beats them.
        const float distance = glm::distance(ray->Origin, element->Owner->TransformPoint({*point, 0}));
        return CanvasHit{element->Owner, canvas->Space == CanvasSpace::World ? distance : 0};
    }
    return std::nullopt;
}

}  // namespace Kivra::Engine
