#pragma once

#include "engine/image/image.h"
#include "engine/render/gpu_key.h"

namespace Kivra::Engine {

/// Colour and depth on the graphics device, to draw into. Each drawing gives it the size that it needs.
struct Surface {
    GpuKey Key;
};

/// An off-screen picture for Camera::Render. Keep it from frame to frame: that keeps its memory, here and on the
/// graphics device.
class RenderTarget {
public:
    /// Throws std::invalid_argument for a side outside 1 to kMaxImageSide, as Resize does.
    RenderTarget(int width, int height) : _pixels(width, height) {}

    int Width() const { return _pixels.Width(); }
    int Height() const { return _pixels.Height(); }
    void Resize(int width, int height) { _pixels.Reshape(width, height); }

    /// What was last rendered, read back from the device.
    const Image& Pixels() const { return _pixels; }

private:
    friend class RenderSystem;

    Surface _surface;
    Image _pixels;
};

}  // namespace Kivra::Engine
