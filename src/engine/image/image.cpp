#include "engine/image/image.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/math/math.h"

namespace Kivra::Engine {
namespace {

std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); }

/// The two source pixels around the centre of a target pixel, along one axis.
struct Tap {
    int First;
    int Second;
    /// The share of the second, in 256ths.
    int Weight;
};

Tap TapAt(int index, int targetSize, int sourceSize) {
    const std::int64_t centre = (2 * std::int64_t{index} + 1) * sourceSize * 128 / targetSize - 128;
    const int position = static_cast<int>(std::max<std::int64_t>(centre, 0));
    return {position / 256, std::min(position / 256 + 1, sourceSize - 1), position % 256};
}

template <int Channels>
void ResampleRows(const Image& source, Image& target) {
    std::vector<Tap> columns(target.Width());
    for (int x = 0; x < target.Width(); ++x) columns[x] = TapAt(x, target.Width(), source.Width());

    for (int y = 0; y < target.Height(); ++y) {
        const Tap row = TapAt(y, target.Height(), source.Height());
        const std::uint8_t* upper = source.Row(row.First).data();
        const std::uint8_t* lower = source.Row(row.Second).data();
        std::uint8_t* out = target.Row(y).data();
        for (const Tap column : columns) {
            for (int channel = 0; channel < Channels; ++channel) {
                const int left = column.First * Channels + channel;
                const int right = column.Second * Channels + channel;
                const int top = upper[left] * (256 - column.Weight) + upper[right] * column.Weight;
                const int bottom = lower[left] * (256 - column.Weight) + lower[right] * column.Weight;
                *out++ = static_cast<std::uint8_t>((top * (256 - row.Weight) + bottom * row.Weight + 32768) >> 16);
            }
        }
    }
}

}  // namespace

Image::Image(int width, int height, PixelFormat format) { Reshape(width, height, format); }

Image::Image(int width, int height, const Color& fill) : Image(width, height) {
    for (int x = 0; x < width; ++x) SetPixel(x, 0, fill);
    for (int y = 1; y < height; ++y) std::ranges::copy(Row(0), Row(y).begin());
}

void Image::Reshape(int width, int height, PixelFormat format) {
    if (!IsValidImageSize(width, height)) {
        throw std::invalid_argument(fmt::format("An image cannot be {} x {} pixels.", width, height));
    }
    _bytes.resize(static_cast<std::size_t>(width) * height * static_cast<int>(format));
    _width = width;
    _height = height;
    _format = format;
}

std::size_t Image::Offset(int x, int y) const {
    if (IsEmpty() || x < 0 || x >= _width || y < 0 || y >= _height) {
        throw std::out_of_range(fmt::format("The image has no pixel ({}, {}).", x, y));
    }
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
    target.Reshape(target.Width(), target.Height(), source.Format());
    source.Format() == PixelFormat::Gray ? ResampleRows<1>(source, target) : ResampleRows<4>(source, target);
}

}  // namespace Kivra::Engine
