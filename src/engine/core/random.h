#pragma once

#include <string>

/// Random values for looks and identifiers, not for secrets. Safe from any thread.
namespace Kivra::Engine::Random {

/// Uniform between the two bounds, in either order, both included.
float Between(float min, float max);

/// Uniform from `min` up to but not including `max`; `min` when the two are equal.
int Below(int min, int max);

/// A new GUID: lower-case hexadecimal digits in groups of 8-4-4-4-12.
std::string Guid();

}  // namespace Kivra::Engine::Random
