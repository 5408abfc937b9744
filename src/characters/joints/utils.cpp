/*
 * Stateless vector and index arithmetic, in which a line of no length or a zero denominator yields
 * a fallback value and an empty range throws.
 */
#include "characters/joints/utils.h"

#include <cstdint>
#include <stdexcept>

namespace Kivra::Stage::SDK::Utils {

using namespace Engine;

Quat CreateRotation(const Vec3& right, const Vec3& up, const std::optional<Vec3>& forward) {
    const Vec3 y = Normalize(up);
    const Vec3 z = Normalize(forward.value_or(glm::cross(right, up)));
    return y == kZero || z == kZero ? kNoRotation : LookRotation(z, y);
}

Mat4 CreateRotationMatrix(const Vec3& right, const Vec3& up, const std::optional<Vec3>& forward) {
    return Mat4(glm::mat3(Normalize(right), Normalize(up), Normalize(forward.value_or(glm::cross(right, up)))));
}

Vec3 ProjectOnVector(const Vec3& from, const Vec3& to, const Vec3& projectMe) {
    const Vec3 line = to - from;
    const float lengthSquared = LengthSquared(line);
    // The fraction is not clamped, so the result may lie beyond either end: (3, 1, 0) on the line
    // from the origin to (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    return lengthSquared == 0 ? from : from + line * (glm::dot(projectMe - from, line) / lengthSquared);
}

Vec3 Devide(const Vec3& numerator, const Vec3& denominator) {
    const auto quotient = [&](int axis) { return denominator[axis] == 0 ? 0 : numerator[axis] / denominator[axis]; };
    return {quotient(0), quotient(1), quotient(2)};
}

int Wrap(int value, int min, int max) {
    if (min == max) throw std::domain_error("Cannot wrap a value into an empty range.");
    // Adding max first keeps the remainder from going negative: Wrap(-1, 0, 5) is 4 % 5 = 4. The
    // 64-bit sum cannot overflow.
    return static_cast<int>((std::int64_t{value} - min + max) % (std::int64_t{max} - min) + min);
}

}  // namespace Kivra::Stage::SDK::Utils
