#include "engine/math/math.h"

namespace Kivra::Engine {
namespace {

/// Unlike Normalize, keeps the direction of a very short or very long vector, such as an axis of a tiny object.
Vec3 DirectionOf(const Vec3& v) {
    const double length = glm::length(glm::dvec3(v));
    return length > 0 && std::isfinite(length) ? Vec3(glm::dvec3(v) / length) : kZero;
}

float WrapTo360(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    // Rounding noise just below zero must read as 0, not as 359.99997.
    if (degrees > -1e-4f) return degrees > 0 ? degrees : 0.0f;
    return degrees + 360;
}

}  // namespace

float Angle(const Vec3& from, const Vec3& to) {
    const Vec3 a = DirectionOf(from);
    const Vec3 b = DirectionOf(to);
    if (a == kZero || b == kZero) return 0;
    // The arc cosine of the dot product would lose small angles.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

float Angle(const Quat& from, const Quat& to) {
    const Quat turn = Normalize(to * Inverse(from));
    return glm::degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = Normalize(axis);
    return unit == kZero || !std::isfinite(degrees) ? kNoRotation : glm::angleAxis(glm::radians(degrees), unit);
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalize(from);
    const Vec3 b = Normalize(to);
    if (a == kZero || b == kZero) return kNoRotation;
    // Through the halfway direction, which stays accurate much closer to a half turn than 1 + cosine does.
    const Vec3 halfway = a + b;
    const float lengthSquared = LengthSquared(halfway);
    if (lengthSquared < 1e-8f) return {0, Normalize(glm::cross(a, std::abs(a.y) < 0.9f ? kUp : kRight))};
    return Normalize(Quat(lengthSquared / 2, glm::cross(a, halfway)));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = DirectionOf(forward);
    const Vec3 x = Normalize(glm::cross(DirectionOf(up), z));
    if (x == kZero) return FromToRotation(kForward, z);
    return Normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quat FromEuler(const Vec3& degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(Normalize(rotation))));
    const double cosPitch = std::hypot(m[2].x, m[2].z);
    const float pitch = WrapTo360(std::atan2(-m[2].y, cosPitch));
    if (cosPitch < 1e-5) return {pitch, WrapTo360(std::atan2(-m[0].z, m[0].x)), 0};
    return {pitch, WrapTo360(std::atan2(m[2].x, m[2].z)), WrapTo360(std::atan2(m[0].y, m[1].y))};
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    return Normalize(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return Normalize(glm::slerp(Normalize(from), Normalize(to), Clamp01(t)));
}

Mat4 Inverse(const Mat4& m) {
    const Mat4 inverse = glm::inverse(m);
    return IsFinite(inverse) ? inverse : Mat4(0);
}

}  // namespace Kivra::Engine
