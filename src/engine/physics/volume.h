#pragma once

#include "engine/math/bounds.h"
#include "engine/math/math.h"

namespace Kivra::Engine {

/// Every point within `Radius` of a box. That one form is a box (no radius), a sphere (no core) and a capsule (a core
/// along one axis). Metres, in a space that its holder names.
struct Volume {
    Vec3 Center = kZero;
    Quat Rotation = kNoRotation;
    /// Half the size of the box, along its own axes.
    Vec3 Core = kZero;
    float Radius = 0;

    Bounds GetBounds() const;

    /// False when it has no size, or is too large or too far out to compute with.
    bool IsUsable() const;
};

/// Whether a point is finite and near enough to the origin for single precision to simulate anything there.
bool IsWithinReach(const Vec3& point);

/// Whether two usable volumes overlap or are at most `gap` apart.
bool AreTouching(const Volume& a, const Volume& b, float gap);

}  // namespace Kivra::Engine
