#include "host/values/byte_images.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Kivra {

std::size_t Detail::CheckedLength(const ByteRange& range, std::size_t bufferSize) {
    const auto size = static_cast<std::ptrdiff_t>(bufferSize);
    const std::ptrdiff_t length = range.ByteCount.value_or(size);
    if (range.Offset < 0 || length < 0 || length > size - range.Offset) {
        throw std::out_of_range(
            fmt::format("{} bytes from {} do not lie in a buffer of {}.", length, range.Offset, size));
    }
    return static_cast<std::size_t>(length);
}

void Detail::CopyBytes(std::span<const std::byte> from, std::span<std::byte> to) {
    std::copy_n(from.data(), std::min(from.size(), to.size()), to.data());
}

std::vector<std::uint8_t> GetRange(ByteSpan array, std::ptrdiff_t startIndex, std::ptrdiff_t length) {
    return ConvertToArray<std::uint8_t>(array, {startIndex, length});
}

}  // namespace Kivra
