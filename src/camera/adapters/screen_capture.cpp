/*
 * Offers the camera's latest picture through one pointer, filled in either of two ways: Update
 * draws off screen into a render target, or a PostRender subscription reads the screen.
 * CaptureOnUpdate is looked at each time, so the way can change while the component runs.
 */
#include "camera/adapters/screen_capture.h"

#include "engine/device/input.h"
#include "engine/reflection/members.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"

namespace Kivra::Stage::SDK {

void ScreenCapture::Describe(Engine::Members& members) {
    members.Field("Width", &ScreenCapture::Width);
    members.Field("Height", &ScreenCapture::Height);
    members.Field("CaptureOnUpdate", &ScreenCapture::CaptureOnUpdate);
}

void ScreenCapture::Start() {
    _camera = GetNode().GetComponent<Engine::Camera>();
    if (Width == 0) Width = Engine::ScreenSize().x;
    if (Height == 0) Height = Engine::ScreenSize().y;
    _afterRendering = _camera->PostRender.Subscribe([this] {
        if (IsRunning() && !CaptureOnUpdate) ReadScreen();
    });
}

void ScreenCapture::Update() {
    if (CaptureOnUpdate) SingleCapture();
}

void ScreenCapture::SingleCapture() {
    // Cleared first, so that if the drawing throws, Texture returns null and not an outdated
    // picture.
    _texture = nullptr;
    if (!_rt) _rt.emplace(Width, Height);
    _rt->Resize(Width, Height);
    _camera->Render(*_rt);
    _texture = &_rt->Pixels();
}

void ScreenCapture::ReadScreen() {
    GetScene().Use<Engine::RenderSystem>().ReadScreen(_screen);
    _texture = &_screen;
}

}  // namespace Kivra::Stage::SDK
