#include "engine/physics/volume.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/bullet_math.h"

namespace Kivra::Engine {
namespace {

constexpr float kReach = 1e5f;

/// The core of a volume as a shape without any margin.
struct CoreShape : btBoxShape {
    explicit CoreShape(const Vec3& core) : btBoxShape(ToBullet(core)) { setImplicitShapeDimensions(ToBullet(core)); }
};

}  // namespace

Bounds Volume::GetBounds() const {
    const glm::mat3 axes = glm::mat3_cast(Rotation);
    return {Center, glm::abs(axes[0]) * Core.x + glm::abs(axes[1]) * Core.y + glm::abs(axes[2]) * Core.z + Radius};
}

bool Volume::IsUsable() const {
    const Vec3 extents = Core + Radius;
    return IsWithinReach(Center) && IsWithinReach(extents) && extents != kZero;
}

bool IsWithinReach(const Vec3& point) { return LengthSquared(point) < kReach * kReach; }

bool AreTouching(const Volume& a, const Volume& b, float gap) {
    const CoreShape first(a.Core);
    const CoreShape second(b.Core);
    const Vec3 offset = b.Center - a.Center;
    btGjkEpaSolver2::sResults result{};
    const bool areCoresApart = btGjkEpaSolver2::Distance(&first, ToBullet(kZero, a.Rotation), &second,
                                                         ToBullet(offset, b.Rotation), ToBullet(offset), result);
    return !areCoresApart || result.distance <= a.Radius + b.Radius + gap;
}

}  // namespace Kivra::Engine
