#pragma once

#include <memory>

#include "camera/adapters/camera_adapter.h"
#include "camera/adapters/screen_capture.h"
#include "camera/frames/frame_encoder.h"
#include "engine/device/camera_device.h"

namespace Kivra::Stage::SDK::CameraAdapters {

/// Streams the machine's camera, or with holograms the main camera's picture of the scene. Without either it streams
/// the service's NoFeedDefault, and without that, or without a main camera, nothing.
///
/// It makes at most one frame in each 1 / FrameRate seconds of the scene's clock. A frame that falls due while the one
/// before is still being encoded waits for a later update, so a slow machine lowers the stream's rate, not the scene's.
class DesktopCameraAdapter : public CameraAdapter {
public:
    void SetHologramsEnabled(bool enabled) override;
    void StartStreaming(int maxWidth, int maxHeight, int fps, int jpgQuality, bool hologramsEnabled) override;
    void StopStreaming() override;

    /// It survives a stop.
    Engine::TexturePtr Frame() const override { return _previewTexture; }
    void SuspendStreaming() override;
    void ResumeStreaming() override;
    void Start() override { FindMainCamera(); }
    void Update() override;

private:
    void TryStartCameraStreamingSupport(int fps);
    void StartPreview();
    void TakePreview();
    void SetCameraSettings();

    void FindMainCamera();
    void UpdateScreenCapture();
    void FitTo(const glm::ivec2& picture);

    bool IsFrameDue(double now) const;
    const Engine::Image* ChooseImage() const;
    void MakeFrame(const Engine::Image& image);

    Engine::Ref<Engine::Camera> _mainCamera;
    Engine::Ref<ScreenCapture> _mainCameraScreenCapture;

    /// Null while idle, and for a stream that does without.
    std::shared_ptr<Engine::ICameraDevice> _device;
    Engine::CameraMode _wantedMode;
    bool _isPreviewPending = false;
    bool _isStreamSuspended = false;
    Engine::TexturePtr _previewTexture;
    Engine::Image _sparePicture;

    glm::ivec2 _actualStreamSize{0};
    double _lastFrameTime = 0;
    FrameEncoder _encoder;
};

}  // namespace Kivra::Stage::SDK::CameraAdapters
