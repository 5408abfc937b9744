#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/image/image.h"
#include "engine/render/gpu_key.h"

namespace Kivra::Engine {

enum class Sampling {
    /// For pictures shown once and near their own size, and for those that change often.
    Clamped,
    /// For surfaces: repeats, and stays calm in the distance at the cost of a mip chain.
    Tiled,
    /// For a gray image of distances to an outline, which stays sharp at any magnification: 0 is kFieldSpread texels
    /// or more outside it, 255 as far inside.
    DistanceField,
};

inline constexpr int kFieldSpread = 6;

/// An image to draw with. It reaches the graphics device when it is first drawn, and again after a change. A gray
/// image is coverage, as in a glyph atlas: it draws as white of that opacity. An empty one draws as plain white.
/// Once a texture is in the scene, only the main thread may change it.
class Texture {
public:
    explicit Texture(Image image = {}, Sampling sampling = Sampling::Clamped)
        : _image(std::move(image)), _sampling(sampling) {}

    int Width() const { return _image.Width(); }
    int Height() const { return _image.Height(); }
    Sampling GetSampling() const { return _sampling; }

    const Image& Pixels() const { return _image; }
    /// For changing the pixels or their size. Ask again for each change: the call is what marks the texture.
    Image& Edit() {
        ++_version;
        return _image;
    }

    std::uint64_t Version() const { return _version; }
    const GpuKey& Key() const { return _key; }

private:
    Image _image;
    Sampling _sampling;
    std::uint64_t _version = 1;
    GpuKey _key;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace Kivra::Engine
