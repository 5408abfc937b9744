#pragma once

#include <memory>

#include "camera/frames/camera_frame.h"
#include "camera/recorder/i_video_recorder.h"
#include "engine/core/ref.h"
#include "host/dispatch/feed.h"

namespace Kivra::Stage::SDK {

/// What a camera says of itself. The values are the read-only properties of its class, and any thread may read them.
class ICameraCharacteristics : public Engine::Reflectable {};

/// The device's camera. An adapter's const functions are safe from any thread; all else is for the main thread.
class ICameraService {
public:
    virtual ~ICameraService() = default;

    virtual bool IsStreaming() const = 0;

    /// The stream shows the rendered scene instead of the room.
    virtual bool HologramsEnabled() const = 0;
    virtual void SetHologramsEnabled(bool enabled) = 0;

    /// In pixels. Asked of the camera at the next start, and then replaced by what it delivers.
    virtual int PreviewWidth() const = 0;
    virtual void SetPreviewWidth(int width) = 0;
    virtual int PreviewHeight() const = 0;
    virtual void SetPreviewHeight(int height) = 0;

    virtual bool ExposureLock() const = 0;
    virtual void SetExposureLock(bool locked) = 0;
    /// Both are 0 until a camera has told its range.
    virtual float ExposureBiasMin() const = 0;
    virtual float ExposureBiasMax() const = 0;
    virtual float ExposureBias() const = 0;
    virtual void SetExposureBias(float bias) = 0;
    virtual bool AutoFocus() const = 0;
    virtual void SetAutoFocus(bool enabled) = 0;

    /// Both are null on a platform that cannot record.
    virtual std::shared_ptr<IVideoRecorder> Recorder() const = 0;
    virtual std::shared_ptr<ICameraCharacteristics> Characteristics() const = 0;

    /// Null before the first start; after a stop, the completed feed of the last stream.
    virtual FeedPtr<CameraFrame> GetFeed() = 0;
    /// A start while streaming, or a stop while idle, writes an error line and changes nothing.
    virtual void StartStreaming(int maxWidth, int maxHeight, int fps, int jpgQuality, bool hologramsEnabled) = 0;
    virtual void StopStreaming() = 0;
};

}  // namespace Kivra::Stage::SDK
