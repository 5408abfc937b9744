#include "host/rendering/texture_extensions.h"

#include <algorithm>

#include "engine/image/codec.h"

namespace Kivra::Stage::SDK::TextureExtensions {

using Engine::Image;

Image Resample(const Image& source, int width, int height) {
    Image target(width, height);
    Engine::Resample(source, target);
    return target;
}

Image& ResampleTo(const Image& source, Image& target) {
    Engine::Resample(source, target);
    return target;
}

std::vector<std::uint8_t> EncodeToJPG(const Image& source, Image& target, int width, int height, int quality) {
    // Not std::clamp, which is undefined for a maximum below 2.
    const auto fit = [](int side, int most) { return side < 2 ? 2 : std::min(side, most); };
    target.Reshape(fit(source.Width(), width), fit(source.Height(), height));
    return Engine::EncodeJpeg(ResampleTo(source, target), quality);
}

}  // namespace Kivra::Stage::SDK::TextureExtensions
