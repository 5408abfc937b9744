#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "engine/device/camera_device.h"
#include "engine/image/image.h"

namespace Kivra::Devices {

/// A camera while it films. It is opened, used and closed on one thread, and may keep that waiting. Failures are
/// thrown.
class ISensor {
public:
    virtual ~ISensor() = default;

    virtual int FrameRate() const = 0;
    virtual void Apply(const Engine::CameraControls& controls) = 0;
    /// Waits for the next picture. False when none came soon, or it was damaged.
    virtual bool Capture(Engine::Image& picture, const std::stop_token& stop) = 0;
};

/// Makes a camera device of a sensor, by running it on a thread and keeping its newest picture. A sensor that fails is
/// logged, and makes no more pictures until the next start.
class ThreadedCamera final : public Engine::ICameraDevice {
public:
    using OpenSensor = std::function<std::unique_ptr<ISensor>(const Engine::CameraMode& wanted)>;

    ThreadedCamera(OpenSensor open, std::optional<Engine::ExposureRange> biasRange);

    void StartPreview(const Engine::CameraMode& wanted) override;
    void StopPreview() override;
    bool TakePicture(Engine::Image& picture) override;
    int FrameRate() const override { return _frameRate; }
    std::optional<Engine::ExposureRange> BiasRange() const override { return _biasRange; }
    Engine::CameraControls Controls() const override;
    void SetControls(const Engine::CameraControls& controls) override;

private:
    void Film(const Engine::CameraMode& wanted, const std::stop_token& stop);
    Engine::CameraControls ControlsInRange() const;

    const OpenSensor _open;
    const std::optional<Engine::ExposureRange> _biasRange;
    std::atomic<int> _frameRate = 0;

    mutable std::mutex _mutex;
    Engine::CameraControls _controls;
    Engine::Image _newest;
    bool _hasNewPicture = false;

    std::jthread _thread;
};

}  // namespace Kivra::Devices
