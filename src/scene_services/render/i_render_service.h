#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/dispatch/feed.h"

namespace Kivra::Stage::SDK {

/// One camera of one vision server.
struct RenderedCamera {
    /// Names the camera's renderer, and the count of its streams.
    std::string GetKey() const { return fmt::format("{}@{}:{}", CameraId, Address, Port); }

    std::string CameraId;
    std::string Address;
    int Port = 0;
};

/// The pictures that a caller would like.
struct RenderWishes {
    int Width = 0;
    int Height = 0;
    int FrameRate = 0;
    int JpgQuality = 0;
};

/// One whole JPEG file.
using JpgFile = std::vector<std::uint8_t>;

/// Shows the scene as the vision server's cameras would see it. Main thread only.
class IRenderService {
public:
    virtual ~IRenderService() = default;

    /// Both begin to render for the camera unless that is being done already.
    virtual FeedPtr<JpgFile> GetFeed(const RenderedCamera& camera) = 0;
    virtual FeedPtr<JpgFile> StartRendering(const RenderedCamera& camera, const RenderWishes& wishes) = 0;
    /// Ends the camera's feed.
    virtual void StopRendering(const RenderedCamera& camera) = 0;
};

}  // namespace Kivra::Stage::SDK
