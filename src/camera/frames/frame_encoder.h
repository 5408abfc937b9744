#pragma once

#include "camera/frames/camera_frame.h"
#include "engine/image/image.h"
#include "engine/math/math.h"
#include "host/dispatch/feed.h"
#include "host/dispatch/worker.h"

namespace Kivra::Stage::SDK {

/// The size at which a picture is streamed: of the same shape, within the maxima, and never enlarged. A maximum of 0
/// or less sets no limit, and no side ends up below 1.
glm::ivec2 GetActualStreamResolution(const glm::ivec2& picture, const glm::ivec2& maxima);

/// Scales and compresses pictures on a thread of its own, one at a time, so that a frame pays only for a copy.
class FrameEncoder {
public:
    bool IsBusy() const { return !_encoding.IsCompleted(); }

    /// Adds `frame` to `feed` with `picture` as its JPEG, no side longer than in `size`. A failure is logged. It waits
    /// for the previous picture, so ask IsBusy first.
    void Encode(CameraFrame frame, const Engine::Image& picture, const glm::ivec2& size, int quality,
                FeedPtr<CameraFrame> feed);

private:
    Engine::Image _picture;
    Engine::Image _jpgTexture;
    Task<> _encoding = CompletedTask();
    Worker _worker;
};

}  // namespace Kivra::Stage::SDK
