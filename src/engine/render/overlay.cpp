/*
 * Turns shapes into pairs of world points, each with the ink of the moment, for the render system
 * to draw as hairlines.
 */
#include "engine/render/overlay.h"

namespace Kivra::Engine {

void Overlay::DrawLine(const Vec3& from, const Vec3& to) {
    const Vec3 start = TransformPoint(Matrix, from);
    const Vec3 end = TransformPoint(Matrix, to);
    // Both ends are tested before either is stored, so the list stays in whole pairs.
    if (!IsFinite(start) || !IsFinite(end)) return;
    _ends.push_back({.Position = start, .Tint = Ink});
    _ends.push_back({.Position = end, .Tint = Ink});
}

void Overlay::DrawWireSphere(const Vec3& centre, float radius) {
    constexpr int kSegments = 24;
    for (const auto& [axis, start] : {std::pair(kRight, kUp), std::pair(kUp, kForward), std::pair(kForward, kRight)}) {
        const Quat step = AngleAxis(360.0f / kSegments, axis);
        // Starts at a right angle to the axis and turns 15 degrees a step, so 24 steps close the
        // circle.
        Vec3 spoke = start * radius;
        for (int i = 0; i < kSegments; ++i) {
            const Vec3 next = step * spoke;
            DrawLine(centre + spoke, centre + next);
            spoke = next;
        }
    }
}

}  // namespace Kivra::Engine
