/*
 * Extends the desktop camera adapter with a video recorder and with settings on the recorder's
 * native camera. Exposure changes go to the base class and to that camera, while autofocus lives
 * on the camera alone. The per-frame update also watches the connection and hands the end of a
 * recording to a worker.
 */
#include "camera/adapters/android_camera_adapter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "camera/android/camera_characteristics.h"
#include "camera/recorder/video_recorder.h"
#include "engine/core/log.h"
#include "host/entry/service_manager.h"

namespace Kivra::Stage::SDK::CameraAdapters {
namespace {

namespace Property = Android::Property;

/// Halves go to the even side. It saturates, and NaN is 0.
std::int32_t RoundToInt(double value) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Must come first: clamping leaves NaN as it is, and converting NaN to an integer is
    // undefined.
    if (std::isnan(value)) return 0;
    // In the default rounding mode 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. Clamping before the
    // cast turns 1e12 into 2147483647 instead of undefined behaviour.
    return static_cast<std::int32_t>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

}  // namespace

// The characteristics read the recorder's camera, so _recorder must stay declared before them in
// the class: members are initialized in that order.
AndroidCameraAdapter::AndroidCameraAdapter()
    : _recorder(std::make_shared<Android::VideoRecorder>()),
      _characteristics(std::make_shared<Android::CameraCharacteristics>(_recorder->nativeCamera())) {}

void AndroidCameraAdapter::SetExposureLock(bool locked) {
    DesktopCameraAdapter::SetExposureLock(locked);
    _recorder->nativeCamera()->Set(Property::AutoExposureLock, locked);
}

void AndroidCameraAdapter::SetExposureBias(float bias) {
    DesktopCameraAdapter::SetExposureBias(bias);
    // This property takes whole steps, so a bias of 0.4 is set as 0 here, while the base class
    // receives it unrounded.
    _recorder->nativeCamera()->Set(Property::AutoExposureCompensation, RoundToInt(bias));
}

bool AndroidCameraAdapter::AutoFocus() const { return _recorder->nativeCamera()->Get(Property::AutoFocus); }

void AndroidCameraAdapter::SetAutoFocus(bool enabled) { _recorder->nativeCamera()->Set(Property::AutoFocus, enabled); }

std::shared_ptr<IVideoRecorder> AndroidCameraAdapter::Recorder() const { return _recorder; }

void AndroidCameraAdapter::Update() {
    DesktopCameraAdapter::Update();
    // While a stop is still running, the recorder may count as in use; without the test of
    // _stopping each frame would post another one.
    if (ServiceManager::IsConnected() || !_stopping.IsCompleted() || !_recorder->IsInUse()) return;
    // The job captures this. _stopper is the last member and so is destroyed first, before the
    // recorder that the job uses; keep it last.
    _stopping = _stopper.Post([this] { Engine::RunGuarded([&] { _recorder->StopRecording(); }); });
}

}  // namespace Kivra::Stage::SDK::CameraAdapters
