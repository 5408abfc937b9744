#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// The engine's geometry: left-handed, x right, y up, z forward; metres and degrees.
///
/// GLM supplies the types and their arithmetic, and the functions here our conventions. Unlike GLM's, they give a
/// finite result for a degenerate input. Three things to know about GLM's types:
/// - They start uninitialised, and `Quat{}` is not a rotation: start from kZero, kNoRotation or kIdentity.
/// - Quat's constructor takes w first, although it is stored x, y, z, w. QuatFromXyzw reads in storage order.
/// - Mat4 is stored and indexed by column: `m[column][row]`.
///
/// The product `a * b` of two rotations or matrices applies b first.
namespace Kivra::Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};
inline constexpr Mat4 kIdentity{1};

/// A place and an orientation, in a space that its holder names.
struct Pose {
    Vec3 Position = kZero;
    Quat Rotation = kNoRotation;
};

// Numbers

/// +1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
/// 0 for a value that is not a number.
constexpr float Clamp01(float value) { return value > 0 ? (value < 1 ? value : 1.0f) : 0.0f; }

// x - x is zero for every finite x and NaN otherwise, so that one comparison tests all components.
inline bool IsFinite(const Vec3& v) { return (v.x - v.x) + (v.y - v.y) + (v.z - v.z) == 0; }
inline bool IsFinite(const Vec4& v) { return (v.x - v.x) + (v.y - v.y) + (v.z - v.z) + (v.w - v.w) == 0; }
inline bool IsFinite(const Quat& q) { return IsFinite(Vec4(q.x, q.y, q.z, q.w)); }
inline bool IsFinite(const Mat4& m) { return IsFinite(m[0]) && IsFinite(m[1]) && IsFinite(m[2]) && IsFinite(m[3]); }

// Vectors

inline float LengthSquared(const Vec3& v) { return glm::dot(v, v); }

/// The zero vector when `v` is no longer than 1e-5, or not finite.
inline Vec3 Normalize(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f && std::isfinite(length) ? v / length : kZero;
}

inline bool NearlyEqual(const Vec3& a, const Vec3& b) { return LengthSquared(a - b) < 9.99999944e-11f; }

/// `t` is clamped to 0..1.
inline Vec3 Lerp(const Vec3& from, const Vec3& to, float t) { return from + (to - from) * Clamp01(t); }

/// From 0 to 180 degrees; 0 when either vector is zero.
float Angle(const Vec3& from, const Vec3& to);

/// Angle(), negative when `axis` points against cross(from, to).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

// Rotations

constexpr Quat QuatFromXyzw(float x, float y, float z, float w) { return {w, x, y, z}; }

/// No rotation when `q` is zero or not finite.
inline Quat Normalize(const Quat& q) {
    const float length = std::sqrt(glm::dot(q, q));
    return length > 1e-15f && std::isfinite(length) ? q * (1 / length) : kNoRotation;
}

/// Of a unit rotation.
inline Quat Inverse(const Quat& q) { return {q.w, -q.x, -q.y, -q.z}; }

/// By the dot product, so q and -q differ although they turn alike.
inline bool NearlyEqual(const Quat& a, const Quat& b) { return glm::dot(a, b) > 0.999999f; }

/// The turn between two unit rotations, from 0 to 180 degrees.
float Angle(const Quat& from, const Quat& to);

/// No rotation when `axis` is zero.
Quat AngleAxis(float degrees, const Vec3& axis);

/// The shortest turn from one direction to another: half a turn about some perpendicular when they are opposite, and
/// none when either is zero.
Quat FromToRotation(const Vec3& from, const Vec3& to);

/// Puts local z on `forward`, and local y on the side of `up`. No rotation when `forward` is zero; the shortest turn
/// onto it when `up` is zero or parallel to it.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

/// Turns about z, then about x, then about y.
Quat FromEuler(const Vec3& degrees);

/// The inverse of FromEuler, each angle from 0 up to 360. Looking straight up or down, z is 0.
Vec3 ToEuler(const Quat& rotation);

/// The normalised linear blend along the shorter way. `t` is clamped to 0..1.
Quat Lerp(const Quat& from, const Quat& to, float t);

/// The blend at constant angular speed along the shorter way. `t` is clamped to 0..1.
Quat Slerp(const Quat& from, const Quat& to, float t);

// Matrices

/// Scales, then rotates by a unit rotation, then moves.
inline Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale = kOne) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

/// The zero matrix when `m` has no inverse.
Mat4 Inverse(const Mat4& m);

inline Vec3 TransformVector(const Mat4& m, const Vec3& v) { return m[0] * v.x + m[1] * v.y + m[2] * v.z; }
/// For an affine `m`: there is no perspective division.
inline Vec3 TransformPoint(const Mat4& m, const Vec3& p) { return TransformVector(m, p) + Vec3(m[3]); }

inline Vec3 TranslationOf(const Mat4& m) { return m[3]; }
/// The rotation whose axes are the first three columns. Scale and shear are dropped.
inline Quat RotationOf(const Mat4& m) { return LookRotation(m[2], m[1]); }
/// The lengths of the first three columns.
inline Vec3 ScaleOf(const Mat4& m) { return {glm::length(m[0]), glm::length(m[1]), glm::length(m[2])}; }

}  // namespace Kivra::Engine
