#pragma once

#include <LinearMath/btTransform.h>

#include "engine/math/math.h"

/// For this folder's sources only. Bullet favours neither handedness, so no axis changes.
namespace Kivra::Engine {

inline btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btTransform ToBullet(const Vec3& position, const Quat& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position));
}

inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return QuatFromXyzw(q.x(), q.y(), q.z(), q.w()); }

}  // namespace Kivra::Engine
