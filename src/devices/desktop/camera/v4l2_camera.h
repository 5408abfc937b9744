#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/device/camera_device.h"

namespace Kivra::Devices {

/// Finds the first V4L2 camera that delivers YUYV or MJPEG.
///
/// Few such cameras have an exposure bias, so their brightness stands for it: 2 stops either way span its whole range.
/// The two locks switch the automatic exposure and focus off.
class V4l2CameraQuery final : public Engine::ICameraQuery {
public:
    explicit V4l2CameraQuery(std::filesystem::path deviceFolder = "/dev") : _deviceFolder(std::move(deviceFolder)) {}

    std::shared_ptr<Engine::ICameraDevice> CurrentDevice() override;

private:
    std::filesystem::path _deviceFolder;
    /// Kept from stream to stream, because letting go of a camera waits until it has closed.
    std::shared_ptr<Engine::ICameraDevice> _device;
    std::filesystem::path _devicePath;
};

}  // namespace Kivra::Devices
