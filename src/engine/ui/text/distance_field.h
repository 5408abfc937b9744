#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/render/texture.h"
#include "engine/ui/text/font.h"

namespace Kivra::Engine {

/// Texels along each side of a field.
inline constexpr int kFieldSize = 48;

/// How far each texel's centre is from an outline, row by row from the bottom, as Sampling::DistanceField reads it.
using DistanceField = std::array<std::uint8_t, kFieldSize * kFieldSize>;

/// `outline` is in texels, and filled by the non-zero winding rule.
DistanceField MakeDistanceField(std::span<const Edge> outline);

}  // namespace Kivra::Engine
