#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"

namespace Kivra::Engine {

/// The longest side of any image, texture or render target, in pixels.
inline constexpr int kMaxImageSide = 8192;

/// The value is the number of bytes in a pixel.
enum class PixelFormat { Gray = 1, Rgba = 4 };

/// Pixels in memory, 8 bits a channel, the top row first and no padding. A plain value that belongs to no thread.
class Image {
public:
    Image() = default;
    /// Every byte zero. Throws std::invalid_argument for a side outside 1 to kMaxImageSide.
    Image(int width, int height, PixelFormat format = PixelFormat::Rgba);
    Image(int width, int height, const Color& fill);

    int Width() const { return _width; }
    int Height() const { return _height; }
    PixelFormat Format() const { return _format; }
    int Channels() const { return static_cast<int>(_format); }
    bool IsEmpty() const { return _bytes.empty(); }

    /// Takes another shape and reuses the memory; the pixels are then arbitrary. Throws as the constructor does.
    void Reshape(int width, int height, PixelFormat format = PixelFormat::Rgba);

    std::span<std::uint8_t> Bytes() { return _bytes; }
    std::span<const std::uint8_t> Bytes() const { return _bytes; }

    // These count from the top left, and throw std::out_of_range.
    std::span<std::uint8_t> Row(int y) { return Bytes().subspan(Offset(0, y), RowSize()); }
    std::span<const std::uint8_t> Row(int y) const { return Bytes().subspan(Offset(0, y), RowSize()); }
    Color Pixel(int x, int y) const;
    /// A gray image takes the red channel.
    void SetPixel(int x, int y, const Color& color);

    bool operator==(const Image&) const = default;

private:
    std::size_t RowSize() const { return static_cast<std::size_t>(_width) * Channels(); }
    std::size_t Offset(int x, int y) const;

    int _width = 0;
    int _height = 0;
    PixelFormat _format = PixelFormat::Rgba;
    std::vector<std::uint8_t> _bytes;
};

constexpr bool IsValidImageSize(std::int64_t width, std::int64_t height) {
    return width >= 1 && width <= kMaxImageSide && height >= 1 && height <= kMaxImageSide;
}

/// Stretches `source` over the whole of `target` with a bilinear filter. The target keeps its size and takes the
/// source's format. Throws std::invalid_argument when either is empty.
void Resample(const Image& source, Image& target);

}  // namespace Kivra::Engine
