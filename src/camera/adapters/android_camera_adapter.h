#pragma once

#include <memory>

#include "camera/adapters/desktop_camera_adapter.h"
#include "host/dispatch/worker.h"

namespace Kivra::Stage::SDK::CameraAdapters {
namespace Android {
class VideoRecorder;
}

/// The desktop's stream, and a recorder that shares its exposure and focus settings. A recording ends by itself when
/// the device loses Bralt.
class AndroidCameraAdapter final : public DesktopCameraAdapter {
public:
    /// Throws on a machine without a Java runtime or without the camera plugin.
    AndroidCameraAdapter();

    void SetExposureLock(bool locked) override;
    void SetExposureBias(float bias) override;
    bool AutoFocus() const override;
    void SetAutoFocus(bool enabled) override;
    std::shared_ptr<IVideoRecorder> Recorder() const override;
    std::shared_ptr<ICameraCharacteristics> Characteristics() const override { return _characteristics; }

    void Update() override;

private:
    const std::shared_ptr<Android::VideoRecorder> _recorder;
    const std::shared_ptr<ICameraCharacteristics> _characteristics;
    /// A stop waits until the file is complete, which the frame must not.
    Task<> _stopping = CompletedTask();
    Worker _stopper;
};

}  // namespace Kivra::Stage::SDK::CameraAdapters
