/*
 * Writes one setting as a tag with its payload and reads it back. TagOf decides what can be sent;
 * integers, floats and enumerators then share one path through a 32-bit word. Writing throws on a
 * type without a tag, whereas reading returns nothing for bytes it does not accept.
 */
#include "demo/room/networking/serialize_binary_data.h"

#include <bit>
#include <stdexcept>
#include <variant>

namespace Kivra::Tavro::Utilities::SerializeBinaryData {

using namespace Engine;

namespace {

constexpr std::size_t kWordSize = 4;

// Takes a float's bits unchanged, so 1.0 gives 0x3F800000. The value must be a float, an
// enumerator or an integer; std::get throws for a boolean.
std::uint32_t WordOf(const Value& value) {
    if (const auto* number = std::get_if<float>(&value)) return std::bit_cast<std::uint32_t>(*number);
    const auto* choice = std::get_if<EnumValue>(&value);
    return static_cast<std::uint32_t>(choice ? choice->Number : std::get<std::int32_t>(value));
}

}  // namespace

std::optional<Tag> TagOf(const Value& value) {
    if (std::holds_alternative<bool>(value)) return Tag::Boolean;
    if (std::holds_alternative<std::int32_t>(value)) return Tag::Integer;
    if (std::holds_alternative<float>(value)) return Tag::Float;
    if (std::holds_alternative<EnumValue>(value)) return Tag::Enumeration;
    return std::nullopt;
}

std::vector<std::uint8_t> ObjectToByteArray(const Value& value) {
    const std::optional<Tag> tag = TagOf(value);
    if (!tag) throw std::invalid_argument("Only a boolean, an integer, a float or an enumerator can be sent.");
    if (tag == Tag::Boolean) return {static_cast<std::uint8_t>(*tag), std::get<bool>(value)};

    // The tag fills all five bytes at first, and the loop then overwrites the last four.
    std::vector<std::uint8_t> bytes(1 + kWordSize, static_cast<std::uint8_t>(*tag));
    const std::uint32_t word = WordOf(value);
    // Shifting fixes the byte order whatever the host's own is: the integer 258 becomes 2, 2, 1,
    // 0, 0, tag first.
    for (std::size_t i = 0; i < kWordSize; ++i) bytes[1 + i] = static_cast<std::uint8_t>(word >> (8 * i));
    return bytes;
}

std::optional<Decoded> ByteArrayToObject(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    // An unknown tag is no error yet; it matches none of the tests below and ends at the last
    // return.
    const Tag tag{bytes[0]};
    if (tag == Tag::Boolean && bytes.size() == 2 && bytes[1] <= 1) return Decoded{tag, bytes[1] == 1};
    if (bytes.size() != 1 + kWordSize) return std::nullopt;

    std::uint32_t word = 0;
    // Each byte is widened before the shift, since a high byte shifted by 24 would not fit a
    // signed int.
    for (std::size_t i = 0; i < kWordSize; ++i) word |= std::uint32_t{bytes[1 + i]} << (8 * i);
    if (tag == Tag::Float) return Decoded{tag, std::bit_cast<float>(word)};
    if (tag == Tag::Integer || tag == Tag::Enumeration) return Decoded{tag, static_cast<std::int32_t>(word)};
    return std::nullopt;
}

}  // namespace Kivra::Tavro::Utilities::SerializeBinaryData
