#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/device/camera_device.h"
#include "engine/image/image.h"

namespace Kivra::Devices {

/// The encodings that we read, the cheaper first.
enum class CaptureEncoding { Yuyv, Mjpeg };

/// One way in which a camera can deliver pictures.
struct CaptureFormat {
    CaptureEncoding Encoding;
    Engine::CameraMode Mode;
};

/// The nearest in size; of those, one that is fast enough, then the nearest in rate, then the cheapest to read.
/// Nothing when none is offered.
std::optional<CaptureFormat> ChooseFormat(std::span<const CaptureFormat> offered, const Engine::CameraMode& wanted);

/// Turns a camera's buffer into an RGBA picture. `stride` is the bytes from one row to the next, where there are rows.
/// False for a buffer that is short or damaged.
bool ConvertCapture(std::span<const std::uint8_t> buffer, const CaptureFormat& format, std::size_t stride,
                    Engine::Image& picture);

}  // namespace Kivra::Devices
