#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// The image of an array is its elements as they lie in memory, little-endian, with no count and no padding: 4 bytes a
// float, 12 a vector, 16 a rotation (x, y, z, w). Every routine here is one block copy.
namespace Kivra {

static_assert(std::endian::native == std::endian::little, "Byte images are copied as they lie in memory.");

/// A bool is left out because its image is 4 bytes, and an enumeration because it has none; see raw_value.h.
template <class T>
concept PlainValue =
    std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool> && (!std::is_enum_v<T> || std::is_same_v<T, std::byte>);

template <class R>
concept PlainArray = std::ranges::contiguous_range<R> && PlainValue<std::ranges::range_value_t<R>>;

/// Bytes to be read, from a byte array or from a message's `bytes` field.
struct ByteSpan : std::span<const std::uint8_t> {
    ByteSpan() = default;
    template <PlainArray R>
    requires(sizeof(std::ranges::range_value_t<R>) == 1) ByteSpan(const R& bytes)
        : span(reinterpret_cast<const std::uint8_t*>(std::data(bytes)), std::size(bytes)) {}
};

/// Where in a buffer to copy. Without a count it is the length of the whole buffer, not of what follows the offset, so
/// an offset needs one. A range that leaves the buffer throws std::out_of_range, and nothing is copied.
struct ByteRange {
    std::ptrdiff_t Offset = 0;
    std::optional<std::ptrdiff_t> ByteCount;
};

namespace Detail {

/// The length of `range`, once it is known to lie inside a buffer of that size.
std::size_t CheckedLength(const ByteRange& range, std::size_t bufferSize);
/// Copies as much as both have room for.
void CopyBytes(std::span<const std::byte> from, std::span<std::byte> to);

}  // namespace Detail

/// Writes the array's image into the range, as far as both reach.
template <PlainArray R>
void CopyTo(const R& array, std::span<std::uint8_t> buffer, const ByteRange& range = {}) {
    const std::size_t length = Detail::CheckedLength(range, buffer.size());
    Detail::CopyBytes(std::as_bytes(std::span(array)), std::as_writable_bytes(buffer.subspan(range.Offset, length)));
}

/// Fills the array from the range, as far as both reach.
template <PlainArray R>
void CopyFrom(R&& array, ByteSpan buffer, const ByteRange& range = {}) {
    const std::size_t length = Detail::CheckedLength(range, buffer.size());
    Detail::CopyBytes(std::as_bytes(buffer.subspan(range.Offset, length)), std::as_writable_bytes(std::span(array)));
}

/// As many elements as fit whole; a remainder is ignored.
template <PlainValue T>
std::vector<T> ConvertToArray(ByteSpan buffer, const ByteRange& range = {}) {
    std::vector<T> array(Detail::CheckedLength(range, buffer.size()) / sizeof(T));
    CopyFrom(array, buffer, range);
    return array;
}

template <PlainArray R>
std::vector<std::uint8_t> ConvertToBytes(const R& array) {
    std::vector<std::uint8_t> bytes(std::size(array) * sizeof(std::ranges::range_value_t<R>));
    CopyTo(array, bytes);
    return bytes;
}

/// The image as a message's `bytes` field holds it.
template <PlainArray R>
std::string ConvertToByteString(const R& array) {
    const auto image = std::as_bytes(std::span(array));
    return {reinterpret_cast<const char*>(image.data()), image.size()};
}

inline std::string ToByteString(ByteSpan bytes) { return ConvertToByteString(bytes); }

/// A copy of `length` bytes. Throws std::out_of_range when they leave the array.
std::vector<std::uint8_t> GetRange(ByteSpan array, std::ptrdiff_t startIndex, std::ptrdiff_t length);

}  // namespace Kivra
