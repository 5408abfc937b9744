/*
 * Stores tightly packed 8-bit pixels and resizes them with integer arithmetic. Pixel access goes
 * through one checked offset. Resampling works out the column taps once, then for each target row
 * blends two source rows into a 16-bit buffer and blends that buffer's columns into bytes.
 * Rounding happens only in the last step, so the first loses nothing.
 */
#include "engine/image/image.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/math/math.h"

namespace Kivra::Engine {
namespace {

// Rounds to the nearest level, so 0.5 gives 127.5 and then 128. A value that is not a number gives
// 0.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255)); }

/// The two source pixels around the centre of a target pixel, along one axis.
struct Tap {
    int First;
    int Second;
    /// The share of the second, in 256ths.
    int Weight;
};

Tap TapAt(int index, int targetSize, int sourceSize) {
    // Pixel centres are mapped onto each other, in 256ths of a source pixel. From 4 pixels to 2,
    // index 0 gives 128: halfway between pixels 0 and 1. The product can exceed 32 bits at the
    // largest sizes, hence the 64-bit type.
    const std::int64_t centre = (2 * std::int64_t{index} + 1) * sourceSize * 128 / targetSize - 128;
    const int position = static_cast<int>(std::max<std::int64_t>(centre, 0));
    // At the edges both taps fall on the border pixel or its weight is all that counts. From 2
    // pixels to 4, index 0 gives -64, raised to 0, and index 3 gives 320, where First and Second
    // are both 1.
    return {position / 256, std::min(position / 256 + 1, sourceSize - 1), position % 256};
}

/// The row between two of the source, in 256ths of a level. A plain loop, which compilers vectorise.
void BlendRows(const Image& source, const Tap& row, std::vector<std::uint16_t>& blended) {
    const std::uint8_t* upper = source.Row(row.First).data();
    const std::uint8_t* lower = source.Row(row.Second).data();
    const auto lowerShare = static_cast<std::uint16_t>(row.Weight);
    const auto upperShare = static_cast<std::uint16_t>(256 - row.Weight);
    std::uint16_t* out = blended.data();
    for (std::size_t i = 0, size = blended.size(); i < size; ++i) {
        // The shares add up to 256, so the largest sum is 255 * 256 = 65280, which fits 16 bits.
        out[i] = static_cast<std::uint16_t>(upper[i] * upperShare + lower[i] * lowerShare);
    }
}

void BlendGrayColumns(const std::uint16_t* row, std::span<const Tap> columns, std::uint8_t* out) {
    // The second weighting brings values to 65536ths of a level. Adding 32768 before the shift
    // rounds to the nearest level, and a full 65280 still comes out as 255.
    for (const Tap tap : columns) {
        *out++ = static_cast<std::uint8_t>(
            (row[tap.First] * (256 - tap.Weight) + row[tap.Second] * tap.Weight + 32768) >> 16);
    }
}

/// Two channels share each multiplication, in the halves of a 64-bit word.
void BlendRgbaColumns(const std::uint16_t* row, std::span<const Tap> columns, std::uint8_t* out) {
    // The shifts and masks below rely on the first channel being in the lowest bits of the word.
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kEachHalf = 0x1'0000'0001;
    for (const Tap tap : columns) {
        std::uint64_t left = 0;
        std::uint64_t right = 0;
        std::memcpy(&left, row + tap.First * 4, sizeof left);
        std::memcpy(&right, row + tap.Second * 4, sizeof right);
        const auto blend = [&](int shift) {
            // Shift 0 selects channels 0 and 2, and shift 16 channels 1 and 3. Each sum stays
            // below 2^24, so the lower half never carries into the upper one.
            const std::uint64_t sum = (left >> shift & 0xFFFF * kEachHalf) * (256 - tap.Weight) +
                                      (right >> shift & 0xFFFF * kEachHalf) * tap.Weight + 32768 * kEachHalf;
            return sum >> 16 & 0xFF * kEachHalf;
        };
        const std::uint64_t halves = blend(0) | blend(16) << 8;
        // Channels 0 and 1 are in the low two bytes and 2 and 3 start at bit 32. The shift by 16
        // moves the latter next to the former.
        const auto pixel = static_cast<std::uint32_t>(halves | halves >> 16);
        std::memcpy(out, &pixel, sizeof pixel);
        out += sizeof pixel;
    }
}

void ResampleRows(const Image& source, Image& target) {
    std::vector<Tap> columns(target.Width());
    for (int x = 0; x < target.Width(); ++x) columns[x] = TapAt(x, target.Width(), source.Width());

    const auto blendColumns = source.Format() == PixelFormat::Gray ? BlendGrayColumns : BlendRgbaColumns;
    std::vector<std::uint16_t> blended(source.Row(0).size());
    for (int y = 0; y < target.Height(); ++y) {
        BlendRows(source, TapAt(y, target.Height(), source.Height()), blended);
        blendColumns(blended.data(), columns, target.Row(y).data());
    }
}

}  // namespace

Image::Image(int width, int height, PixelFormat format) { Reshape(width, height, format); }

Image::Image(int width, int height, const Color& fill) : Image(width, height) {
    // Only the top row is converted from the colour; the other rows are copies of it.
    for (int x = 0; x < width; ++x) SetPixel(x, 0, fill);
    for (int y = 1; y < height; ++y) std::ranges::copy(Row(0), Row(y).begin());
}

void Image::Reshape(int width, int height, PixelFormat format) {
    if (!IsValidImageSize(width, height)) {
        throw std::invalid_argument(fmt::format("An image cannot be {} x {} pixels.", width, height));
    }
    // Resized before the other fields change, so a failed allocation leaves the old shape in
    // place.
    _bytes.resize(static_cast<std::size_t>(width) * height * static_cast<int>(format));
    _width = width;
    _height = height;
    _format = format;
}

std::size_t Image::Offset(int x, int y) const {
    // An image that was moved from keeps its width and height but has no bytes, so the sides alone
    // would not be enough to test.
    if (IsEmpty() || x < 0 || x >= _width || y < 0 || y >= _height) {
        throw std::out_of_range(fmt::format("The image has no pixel ({}, {}).", x, y));
    }
    // In an RGBA image 10 pixels wide, (3, 2) is at 2 * 40 + 3 * 4 = 92.
    return y * RowSize() + x * Channels();
}

Color Image::Pixel(int x, int y) const {
    const std::uint8_t* pixel = &_bytes[Offset(x, y)];
    const float red = pixel[0] / 255.0f;
    if (_format == PixelFormat::Gray) return {red, red, red};
    return {red, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Image::SetPixel(int x, int y, const Color& color) {
    const std::uint8_t pixel[] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    std::copy_n(pixel, Channels(), &_bytes[Offset(x, y)]);
}

void Resample(const Image& source, Image& target) {
    if (source.IsEmpty() || target.IsEmpty()) throw std::invalid_argument("An empty image cannot be resampled.");
    if (source.Width() == target.Width() && source.Height() == target.Height()) {
        target = source;
        return;
    }
    // The row blenders write as many channels as the source has, so the target must take its
    // format first.
    target.Reshape(target.Width(), target.Height(), source.Format());
    ResampleRows(source, target);
}

}  // namespace Kivra::Engine
