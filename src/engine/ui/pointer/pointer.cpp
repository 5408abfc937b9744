/*
 * Turns a pointer's aim into a ray for a given canvas, and that ray into a point on a node's
 * plane.
 */
#include "engine/ui/pointer/pointer.h"

#include "engine/ui/canvas/canvas.h"

namespace Kivra::Engine {

std::optional<Ray> Pointer::RayTo(const Canvas& canvas) const {
    if (const auto* pixel = std::get_if<Vec2>(&AimedAt)) return canvas.RayThrough(*pixel);
    if (const auto* ray = std::get_if<Ray>(&AimedAt); ray && canvas.Space == CanvasSpace::World) return *ray;
    return std::nullopt;
}

std::optional<Vec2> Pointer::PointOn(Node& node) const {
    const Ref<Canvas> canvas = Canvas::Holding(node);
    const std::optional<Ray> ray = canvas ? RayTo(*canvas) : std::nullopt;
    return ray ? MeetPlane(*ray, node) : std::nullopt;
}

std::optional<Vec2> MeetPlane(const Ray& ray, const Node& node) {
    const Mat4 toLocal = node.WorldToLocal();
    const Vec3 origin = TransformPoint(toLocal, ray.Origin);
    const Vec3 direction = TransformVector(toLocal, ray.Direction);
    // The plane is z = 0 in local space: an origin at z = -2 with a direction of z = 0.5 meets it
    // at distance 4. A parallel ray divides by zero, which the finite check rejects.
    const float distance = -origin.z / direction.z;
    const Vec3 point = origin + direction * distance;
    if (distance < 0 || !IsFinite(point)) return std::nullopt;
    return Vec2(point);
}

}  // namespace Kivra::Engine
