#include "devices/desktop/camera/capture_format.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "engine/image/codec.h"

namespace Kivra::Devices {
namespace {

using Engine::Image;

std::int64_t Distance(std::int64_t a, std::int64_t b) { return std::abs(a - b); }

std::uint8_t ToByte(int fixedPoint) { return static_cast<std::uint8_t>(std::clamp((fixedPoint + 128) / 256, 0, 255)); }

/// Two pixels share four bytes: Y, U, Y, V, by BT.601 with luma from 16 to 235.
void ConvertYuyvRow(const std::uint8_t* in, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* pair = in + x / 2 * 4;
        const int luma = 298 * (in[x * 2] - 16);
        const int u = pair[1] - 128;
        const int v = pair[3] - 128;
        *out++ = ToByte(luma + 409 * v);
        *out++ = ToByte(luma - 100 * u - 208 * v);
        *out++ = ToByte(luma + 516 * u);
        *out++ = 255;
    }
}

bool ConvertYuyv(std::span<const std::uint8_t> buffer, int width, int height, std::size_t stride, Image& picture) {
    if (!Engine::IsValidImageSize(width, height)) return false;
    const std::size_t rowSize = static_cast<std::size_t>(width + 1) / 2 * 4;
    stride = std::max(stride, rowSize);
    if (buffer.size() < stride * (height - 1) + rowSize) return false;
    picture.Reshape(width, height);
    for (int y = 0; y < height; ++y) ConvertYuyvRow(&buffer[y * stride], picture.Row(y).data(), width);
    return true;
}

}  // namespace

std::optional<CaptureFormat> ChooseFormat(std::span<const CaptureFormat> offered, const Engine::CameraMode& wanted) {
    if (offered.empty()) return std::nullopt;
    return std::ranges::min(offered, {}, [&](const CaptureFormat& format) {
        const Engine::CameraMode& mode = format.Mode;
        return std::tuple(Distance(mode.Width, wanted.Width) + Distance(mode.Height, wanted.Height),
                          mode.FrameRate < wanted.FrameRate, Distance(mode.FrameRate, wanted.FrameRate),
                          format.Encoding);
    });
}

bool ConvertCapture(std::span<const std::uint8_t> buffer, const CaptureFormat& format, std::size_t stride,
                    Image& picture) {
    if (format.Encoding == CaptureEncoding::Yuyv) {
        return ConvertYuyv(buffer, format.Mode.Width, format.Mode.Height, stride, picture);
    }
    std::optional<Image> decoded = Engine::DecodeImage(buffer);
    if (decoded) picture = std::move(*decoded);
    return decoded.has_value();
}

}  // namespace Kivra::Devices
