#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/math/color.h"

namespace Kivra::Engine {

/// `<color=orange>`, `<color=#ff8000>`, `<color=#ff800080>` or `</color>`.
struct ColorTag {
    /// None for the closing tag.
    std::optional<Color> Opens;
    /// In bytes.
    std::size_t Length;
};

/// The tag at the start of `text`. Anything else, an unknown colour included, is no tag and is shown as it stands.
std::optional<ColorTag> ReadColorTag(std::string_view text);

}  // namespace Kivra::Engine
