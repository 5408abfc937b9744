#pragma once

#include <string_view>

#include "engine/math/color.h"

namespace Kivra::Stage::SDK {

/// One of 64 opaque colours, by its English name in any letter case; the clear colour for any other name.
Engine::Color Parse(std::string_view colorName);

}  // namespace Kivra::Stage::SDK
