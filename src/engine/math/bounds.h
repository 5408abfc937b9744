#pragma once

#include "engine/math/math.h"

namespace Kivra::Engine {

/// A box along the axes of the space that its holder names.
struct Bounds {
    Vec3 Center = kZero;
    /// Half the size.
    Vec3 Extents = kZero;

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) / 2.0f, (max - min) / 2.0f}; }

    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    Vec3 Size() const { return Extents * 2.0f; }

    /// The boundary counts as inside.
    bool Contains(const Vec3& point) const {
        return glm::all(glm::lessThanEqual(Min(), point)) && glm::all(glm::lessThanEqual(point, Max()));
    }

    /// Grows to hold `other` too.
    void Enclose(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }

    /// The smallest box that holds this one after an affine transform.
    Bounds Transformed(const Mat4& m) const {
        return {TransformPoint(m, Center),
                glm::abs(m[0]) * Extents.x + glm::abs(m[1]) * Extents.y + glm::abs(m[2]) * Extents.z};
    }

    bool operator==(const Bounds&) const = default;
};

}  // namespace Kivra::Engine
