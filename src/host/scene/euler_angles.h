#pragma once

#include "engine/math/math.h"

// Euler angles in the conventions of other tools, beside the engine's own FromEuler. All angles are in degrees.
namespace Kivra::Stage::SDK {

enum class AxisOrder { XYZ, XZY, YXZ, YZX, ZXY, ZYX };

/// From the right-handed angles of a BVH file: the product of the three negated turns in the order's letters, so the
/// last letter's is applied first. No rotation for a value that is no order.
Engine::Quat BvhToStageRotation(const Engine::Vec3& eulerAngles, AxisOrder rotationOrder);

/// From heading, attitude and bank: turns by e.z about x, then by e.y about z, then by e.x about y.
Engine::Quat EulerToQuaternion(const Engine::Vec3& e);
/// Turns about z, then x, then y.
Engine::Quat EulerToQuaternion2(const Engine::Vec3& e);
/// Turns by `roll` about x, then by `pitch` about y, then by `yaw` about z.
Engine::Quat ToQuaternion(float yaw, float pitch, float roll);
/// x is the yaw, y the pitch and z the roll.
Engine::Quat ToQuaternion(const Engine::Vec3& v);

/// Wraps into (-180, 180]. An angle that is not finite comes back as NaN.
float EulerFilter(float value);
Engine::Vec3 EulerFilter(const Engine::Vec3& v);
/// The same turn, made from its wrapped Euler angles.
Engine::Quat EulerFilter(const Engine::Quat& q);

/// Adds or takes one whole turn if that brings the angle closer to the previous frame's.
float EulerFilter(float value, float prevValue);
Engine::Vec3 EulerFilter(const Engine::Vec3& v, const Engine::Vec3& prevFrame);

}  // namespace Kivra::Stage::SDK
