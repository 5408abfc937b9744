#pragma once

#include <memory>
#include <optional>

namespace Kivra::Engine {

class Image;

/// Pixels, and pictures a second.
struct CameraMode {
    int Width = 0;
    int Height = 0;
    int FrameRate = 0;
};

struct CameraControls {
    /// In stops, brighter above 0. A camera keeps it within its range.
    float ExposureBias = 0;
    bool ExposureLock = false;
    bool FocusLock = false;

    bool operator==(const CameraControls&) const = default;
};

struct ExposureRange {
    float Min = 0;
    float Max = 0;
};

/// A camera that films the room. No call waits for the hardware. Main thread only.
class ICameraDevice {
public:
    virtual ~ICameraDevice() = default;

    /// Starts filming, or starts afresh, in the camera's nearest mode to `wanted`, whose values may be anything.
    virtual void StartPreview(const CameraMode& wanted) = 0;
    virtual void StopPreview() = 0;

    /// Exchanges `picture`, whose memory is reused, for the newest one. False, and no change, when the running preview
    /// has made none since the last call.
    virtual bool TakePicture(Image& picture) = 0;
    /// Of the preview that made the last picture.
    virtual int FrameRate() const = 0;

    /// Nothing for a camera without exposure and focus control.
    virtual std::optional<ExposureRange> BiasRange() const = 0;
    virtual CameraControls Controls() const = 0;
    virtual void SetControls(const CameraControls& controls) = 0;
};

/// Finds the machine's camera, which may be plugged in at any time. Main thread only.
class ICameraQuery {
public:
    virtual ~ICameraQuery() = default;

    /// Null when there is none.
    virtual std::shared_ptr<ICameraDevice> CurrentDevice() = 0;
};

}  // namespace Kivra::Engine
