/*
 * Computes bounds, usability and contact for boxes with a radius around them, and leaves the
 * distance between two cores to Bullet.
 */
#include "engine/physics/volume.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/bullet_math.h"

namespace Kivra::Engine {
namespace {

constexpr float kReach = 1e5f;

/// Gives the box exactly that half size, without the margin that Bullet takes off.
void SetCore(btBoxShape& box, const Vec3& core) { box.setImplicitShapeDimensions(ToBullet(core)); }

}  // namespace

Bounds Volume::GetBounds() const {
    // The columns are the box's own axes as seen from outside. A core of (1, 1, 0) turned by 45
    // degrees about z reaches 1.41 along x and y.
    const glm::mat3 axes = glm::mat3_cast(Rotation);
    return {Center, glm::abs(axes[0]) * Core.x + glm::abs(axes[1]) * Core.y + glm::abs(axes[2]) * Core.z + Radius};
}

bool Volume::IsUsable() const {
    const Vec3 extents = Core + Radius;
    return IsWithinReach(Center) && IsWithinReach(extents) && extents != kZero;
}

// A comparison with NaN is false, so such a point is out of reach.
bool IsWithinReach(const Vec3& point) { return LengthSquared(point) < kReach * kReach; }

bool AreTouching(const Volume& a, const Volume& b, float gap) {
    btBoxShape first(ToBullet(kOne));
    btBoxShape second(ToBullet(kOne));
    SetCore(first, a.Core);
    SetCore(second, b.Core);
    const Vec3 offset = b.Center - a.Center;
    btGjkEpaSolver2::sResults result{};
    const bool areCoresApart = btGjkEpaSolver2::Distance(&first, ToBullet(kZero, a.Rotation), &second,
                                                         ToBullet(offset, b.Rotation), ToBullet(offset), result);
    // Distance returns false when the cores overlap. Spheres of radius 0.5 with centres 1.01 apart
    // touch at a gap of 0.02, but not at 0.005.
    return !areCoresApart || result.distance <= a.Radius + b.Radius + gap;
}

}  // namespace Kivra::Engine
