#pragma once

#include "engine/math/math.h"

namespace Kivra::Engine {

/// A rectangle along the axes of a plane, x right and y up, in the units that its holder names.
struct Rect {
    Vec2 Min{0, 0};
    Vec2 Max{0, 0};

    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    Vec2 Size() const { return Max - Min; }
    /// (0, 0) is the bottom left corner and (1, 1) the top right one.
    Vec2 At(const Vec2& fraction) const { return Min + Size() * fraction; }

    /// Also when a side is not a number.
    bool IsEmpty() const { return !(Min.x < Max.x && Min.y < Max.y); }
    bool Contains(const Vec2& point) const {
        return Min.x <= point.x && point.x < Max.x && Min.y <= point.y && point.y < Max.y;
    }
    /// Empty when the two do not meet.
    Rect Intersection(const Rect& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }

    bool operator==(const Rect&) const = default;
};

/// Holds every rectangle that is ever drawn.
inline constexpr Rect kEverywhere{{-1e30f, -1e30f}, {1e30f, 1e30f}};

}  // namespace Kivra::Engine
