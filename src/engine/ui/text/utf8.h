#pragma once

#include <cstddef>
#include <string_view>

namespace Kivra::Engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DecodedCharacter {
    char32_t Code;
    /// In bytes; at least 1.
    std::size_t Length;
};

/// The first character of a text that is not empty. A byte that begins no well-formed sequence is one replacement
/// character, so any bytes can be shown and edited.
DecodedCharacter DecodeUtf8(std::string_view text);

/// Where the character that ends at `offset` begins; 0 at the start.
std::size_t PreviousCharacter(std::string_view text, std::size_t offset);
/// Where the character that begins at `offset` ends; the text's size at the end.
std::size_t NextCharacter(std::string_view text, std::size_t offset);

}  // namespace Kivra::Engine
