#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kivra::Stage::SDK {

struct CameraFeedEventArgs {
    std::string CameraId;
    /// One frame as a JPEG file; unchecked.
    std::vector<std::uint8_t> Jpg;
};

/// Takes the frames of one of the vision server's cameras. The implementer is an Engine::Object, so that
/// it can be held by a Ref.
class ICameraFeedListener {
public:
    virtual ~ICameraFeedListener() = default;

    /// On the main thread.
    virtual void OnCameraFeedReceived(const CameraFeedEventArgs& e) = 0;
};

}  // namespace Kivra::Stage::SDK
