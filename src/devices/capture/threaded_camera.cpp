#include "devices/capture/threaded_camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace Kivra::Devices {

using namespace Engine;

ThreadedCamera::ThreadedCamera(OpenSensor open, std::optional<ExposureRange> biasRange)
    : _open(std::move(open)), _biasRange(biasRange) {}

void ThreadedCamera::StartPreview(const CameraMode& wanted) {
    StopPreview();
    // The hardware may take a while to close. The new thread waits for that, so that the caller need not.
    _thread = std::jthread([this, wanted, previous = std::move(_thread)](const std::stop_token& stop) mutable {
        if (previous.joinable()) previous.join();
        if (!stop.stop_requested()) RunGuarded([&] { Film(wanted, stop); });
    });
}

void ThreadedCamera::StopPreview() {
    _thread.request_stop();
    std::scoped_lock lock(_mutex);
    _hasNewPicture = false;
}

bool ThreadedCamera::TakePicture(Image& picture) {
    std::scoped_lock lock(_mutex);
    if (!std::exchange(_hasNewPicture, false)) return false;
    std::swap(picture, _newest);
    return true;
}

CameraControls ThreadedCamera::Controls() const {
    std::scoped_lock lock(_mutex);
    return _controls;
}

void ThreadedCamera::SetControls(const CameraControls& controls) {
    std::scoped_lock lock(_mutex);
    _controls = controls;
}

CameraControls ThreadedCamera::ControlsInRange() const {
    CameraControls controls = Controls();
    float& bias = controls.ExposureBias;
    bias = std::isnan(bias) ? 0 : std::clamp(bias, _biasRange->Min, _biasRange->Max);
    return controls;
}

void ThreadedCamera::Film(const CameraMode& wanted, const std::stop_token& stop) {
    const std::unique_ptr<ISensor> sensor = _open(wanted);
    _frameRate = sensor->FrameRate();
    std::optional<CameraControls> applied;
    Image picture;
    while (!stop.stop_requested()) {
        if (_biasRange && applied != ControlsInRange()) sensor->Apply(applied.emplace(ControlsInRange()));
        if (!sensor->Capture(picture, stop)) continue;

        std::scoped_lock lock(_mutex);
        if (stop.stop_requested()) return;
        std::swap(picture, _newest);
        _hasNewPicture = true;
    }
}

}  // namespace Kivra::Devices
