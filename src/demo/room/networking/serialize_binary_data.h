#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/reflection/value.h"

/// How the value of a setting travels between the peers: a tag, then one byte for a boolean or four, little-endian,
/// for anything else.
namespace Kivra::Tavro::Utilities::SerializeBinaryData {

enum class Tag : std::uint8_t { Boolean = 1, Integer = 2, Float = 3, Enumeration = 4 };

struct Decoded {
    Tag Type;
    /// An enumerator comes as its number.
    Engine::Value Value;
};

/// None for a value of a type that cannot travel.
std::optional<Tag> TagOf(const Engine::Value& value);

/// Throws std::invalid_argument for a value without a tag.
std::vector<std::uint8_t> ObjectToByteArray(const Engine::Value& value);

/// None for any other length, tag or boolean byte than those that are written.
std::optional<Decoded> ByteArrayToObject(std::span<const std::uint8_t> bytes);

}  // namespace Kivra::Tavro::Utilities::SerializeBinaryData
