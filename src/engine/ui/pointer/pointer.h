#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {

class Canvas;

/// The same for all events of one pointer, and different from every other pointer's.
enum class PointerId : std::uint64_t {};

/// Nowhere, a pixel of the screen from its bottom left, or along a ray of the world.
using Aim = std::variant<std::monostate, Vec2, Ray>;

/// The mouse or a ray, as an event finds it. Keep its Id, not the record.
struct Pointer {
    /// It is over a graphic on `node` or below it.
    bool IsOver(const Node& node) const { return Target && Target->IsInside(node); }

    /// The ray by which it reaches the nodes of `canvas`. A ray of the world reaches only world canvases.
    std::optional<Ray> RayTo(const Canvas& canvas) const;
    /// Where it meets the plane of a node on a canvas, in that node's space, inside its rectangle or not.
    std::optional<Vec2> PointOn(Node& node) const;

    PointerId Id{};
    Aim AimedAt;
    /// The node of the frontmost graphic under it, if any.
    Ref<Node> Target;
};

/// Where a ray meets a node's plane, in the node's space. None when it runs along it or away from it.
std::optional<Vec2> MeetPlane(const Ray& ray, const Node& node);

}  // namespace Kivra::Engine
