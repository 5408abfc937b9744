#include "camera/frames/frame_encoder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "host/rendering/texture_extensions.h"

namespace Kivra::Stage::SDK {

glm::ivec2 GetActualStreamResolution(const glm::ivec2& picture, const glm::ivec2& maxima) {
    const auto scaleFor = [](int side, int most) {
        return most <= 0 ? 1.0f : static_cast<float>(side < 2 ? 2 : std::min(side, most)) / std::max(side, 1);
    };
    const float scale = std::min(scaleFor(picture.x, maxima.x), scaleFor(picture.y, maxima.y));
    const auto scaled = [&](int side) { return std::max(1, static_cast<int>(std::nearbyint(scale * side))); };
    return {scaled(picture.x), scaled(picture.y)};
}

void FrameEncoder::Encode(CameraFrame frame, const Engine::Image& picture, const glm::ivec2& size, int quality,
                          FeedPtr<CameraFrame> feed) {
    _encoding.Wait();
    _picture = picture;
    _encoding = _worker.Post([this, frame = std::move(frame), size, quality, feed = std::move(feed)]() mutable {
        Engine::RunGuarded([&] {
            frame.JpgBytes = TextureExtensions::EncodeToJPG(_picture, _jpgTexture, size.x, size.y, quality);
            feed->Add(std::move(frame));
        });
    });
}

}  // namespace Kivra::Stage::SDK
