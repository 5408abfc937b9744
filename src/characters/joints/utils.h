#pragma once

#include <optional>

#include "engine/math/math.h"

/// Small vector routines that the solvers and the persons share.
namespace Kivra::Stage::SDK::Utils {

/// The look rotation along `forward`, by default cross(right, up), with `up` as up. No rotation when either of those
/// two is zero or not finite.
Engine::Quat CreateRotation(const Engine::Vec3& right, const Engine::Vec3& up,
                            const std::optional<Engine::Vec3>& forward = std::nullopt);

/// The three axes as columns, each normalised but not made perpendicular; `forward` is by default cross(right, up).
Engine::Mat4 CreateRotationMatrix(const Engine::Vec3& right, const Engine::Vec3& up,
                                  const std::optional<Engine::Vec3>& forward = std::nullopt);

/// The point nearest to `projectMe` on the line through `from` and `to`; `from` when the two coincide.
Engine::Vec3 ProjectOnVector(const Engine::Vec3& from, const Engine::Vec3& to, const Engine::Vec3& projectMe);

/// Bounds included. False for a value that is not a number.
constexpr bool InRange(float value, float min, float max) { return min <= value && value <= max; }

/// Per component, with 0 where the denominator is 0.
Engine::Vec3 Devide(const Engine::Vec3& numerator, const Engine::Vec3& denominator);

/// With `min` 0, wraps a value of at least -max into 0 .. max - 1. Throws std::domain_error for an empty range.
int Wrap(int value, int min, int max);

}  // namespace Kivra::Stage::SDK::Utils
