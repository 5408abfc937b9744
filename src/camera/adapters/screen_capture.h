#pragma once

#include <optional>

#include "engine/core/subscription.h"
#include "engine/render/camera.h"

namespace Kivra::Stage::SDK {

/// Keeps the latest picture of the camera on its node.
class ScreenCapture final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// Of an off-screen capture, in pixels. The start replaces 0 by the screen's side.
    int Width = 0;
    int Height = 0;
    /// Draws the camera off screen every frame; otherwise the screen is read each time the camera has drawn.
    bool CaptureOnUpdate = false;

    /// Null before the first capture. The next one overwrites it.
    const Engine::Image* Texture() const { return _texture; }

    /// One off-screen capture, now. Throws when the machine cannot draw.
    void SingleCapture();

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override { _afterRendering.Cancel(); }

    void ReadScreen();

    Engine::Ref<Engine::Camera> _camera;
    Engine::Subscription _afterRendering;
    std::optional<Engine::RenderTarget> _rt;
    Engine::Image _screen;
    const Engine::Image* _texture = nullptr;
};

}  // namespace Kivra::Stage::SDK
