/*
 * Turns the machine's camera, or a rendered view of the scene, into encoded frames for the feed.
 * Update drives the work: when a frame is due and the encoder is idle, it takes the newest device
 * picture, chooses an image and hands it to the encoder with the main camera's matrices. Starting,
 * stopping, suspending, resuming and switching holograms all call UpdateScreenCapture, which
 * creates or destroys the capture component to suit the new state. FitTo keeps the output size in
 * step with the picture and the requested maxima.
 */
#include "camera/adapters/desktop_camera_adapter.h"

#include <fmt/format.h>

#include <utility>

#include "camera/camera_service.h"
#include "engine/core/log.h"
#include "engine/device/devices.h"
#include "engine/device/input.h"
#include "host/scene/component_extensions.h"
#include "host/values/float_arrays.h"
#include "protocol/core.h"

namespace Kivra::Stage::SDK::CameraAdapters {

void DesktopCameraAdapter::SetHologramsEnabled(bool enabled) {
    // The base stores the flag first because UpdateScreenCapture reads it back.
    CameraAdapter::SetHologramsEnabled(enabled);
    UpdateScreenCapture();
}

void DesktopCameraAdapter::StartStreaming(int maxWidth, int maxHeight, int fps, int jpgQuality, bool hologramsEnabled) {
    // The base makes the same check, but only after the device would have been started a second
    // time.
    if (IsStreaming()) return LogError("Camera is already streaming.");
    // The rate is passed along because FrameRate still holds the last start's value here.
    TryStartCameraStreamingSupport(fps);
    SetCameraSettings();
    CameraAdapter::StartStreaming(maxWidth, maxHeight, fps, jpgQuality, hologramsEnabled);
    _isStreamSuspended = false;
    // The last stream's picture stands in until the preview runs, and it must keep to the new maxima too.
    const bool hasPicture = _device && _previewTexture;
    FitTo(hasPicture ? glm::ivec2(_previewTexture->Width(), _previewTexture->Height()) : Engine::ScreenSize());
    UpdateScreenCapture();
}

void DesktopCameraAdapter::StopStreaming() {
    CameraAdapter::StopStreaming();
    _isStreamSuspended = false;
    if (_device) std::exchange(_device, nullptr)->StopPreview();
    UpdateScreenCapture();
}

void DesktopCameraAdapter::SuspendStreaming() {
    if (!IsStreaming()) return LogError("Camera is not streaming!");
    // The device is stopped but kept, so a resume can restart it in the same mode. IsStreaming
    // stays true meanwhile.
    if (_device) _device->StopPreview();
    _isStreamSuspended = true;
    UpdateScreenCapture();
    Log("Camera stream suspended.");
}

void DesktopCameraAdapter::ResumeStreaming() {
    if (!IsStreaming()) return LogError("Camera is not streaming!");
    _isStreamSuspended = false;
    if (_device) StartPreview();
    UpdateScreenCapture();
    Log("Camera stream resummed.");
}

void DesktopCameraAdapter::Update() {
    const double now = Engine::Scene::Current().Time().Now;
    if (!IsStreaming() || !IsFrameDue(now) || _encoder.IsBusy()) return;
    if (_device) {
        TakePreview();
        // With a device, even hologram frames wait for its first picture. Returning before the
        // clock is touched lets that picture go out in the update that receives it.
        if (!_previewTexture) return;
        SetCameraSettings();
    }
    // Lateness is not made up. At 30 frames a second, a frame made at 0.040 s puts the next one at
    // about 0.073 s, not at 0.067 s.
    _lastFrameTime = now;
    if (const Engine::Image* image = ChooseImage(); image && _mainCamera) MakeFrame(*image);
}

void DesktopCameraAdapter::TryStartCameraStreamingSupport(int fps) {
    Log("Trying to start camera streaming support");
    if (ScenePlatform() == PlatformType::HtcVive) return Log("HtcVive platform disables camera streaming capabilities");

    const auto query = Engine::FindDevice<Engine::ICameraQuery>();
    _device = query ? query->CurrentDevice() : nullptr;
    if (!_device) return LogError("Media Device Query return null device.");

    _wantedMode = {PreviewWidth(), PreviewHeight(), fps};
    StartPreview();
    if (const auto range = _device->BiasRange()) SetExposureBiasRange(range->Min, range->Max);
    Log("Camera streaming device running");
}

void DesktopCameraAdapter::StartPreview() {
    _device->StartPreview(_wantedMode);
    _isPreviewPending = true;
}

void DesktopCameraAdapter::TakePreview() {
    if (!_device->TakePicture(_sparePicture)) return;
    if (!_previewTexture) _previewTexture = std::make_shared<Engine::Texture>();
    // The old image becomes the spare, which the next TakePicture writes to.
    std::swap(_previewTexture->Edit(), _sparePicture);
    // Only the first picture after a preview start gets past this line, because the device may not
    // deliver the size it was asked for. If 1280x720 was wanted and 640x480 arrives, the preview
    // size becomes 640x480 and the next stream start asks for that, while a resume still asks for
    // _wantedMode.
    if (!std::exchange(_isPreviewPending, false)) return;

    const glm::ivec2 size(_previewTexture->Width(), _previewTexture->Height());
    SetPreviewWidth(size.x);
    SetPreviewHeight(size.y);
    FitTo(size);
    Engine::Log::Info(
        fmt::format("Started camera preview with resolution {}x{}@{}", size.x, size.y, _device->FrameRate()));
}

void DesktopCameraAdapter::SetCameraSettings() {
    if (!_device || !_device->BiasRange()) return;
    const Engine::CameraControls wanted{ExposureBias(), ExposureLock(), !AutoFocus()};
    // Update comes here for every due frame, so the comparison keeps unchanged controls from being
    // sent again.
    if (_device->Controls() != wanted) _device->SetControls(wanted);
}

void DesktopCameraAdapter::FindMainCamera() {
    const Engine::Ref<CameraService> service = CameraService::Instance();
    _mainCamera = service && service->MainCamera ? service->MainCamera : Engine::Camera::Main(Engine::Scene::Current());
}

void DesktopCameraAdapter::UpdateScreenCapture() {
    if (!IsStreaming() || _isStreamSuspended || !HologramsEnabled()) {
        // At once, or a start in this same frame would adopt a component that is about to go.
        if (_mainCameraScreenCapture) _mainCameraScreenCapture->DestroyImmediate();
        return;
    }
    if (_mainCameraScreenCapture) return;
    FindMainCamera();
    if (!_mainCamera) return;
    ScreenCapture& capture = EnsureComponent<ScreenCapture>(_mainCamera->GetNode());
    capture.SetEnabled(true);
    capture.Width = _actualStreamSize.x;
    capture.Height = _actualStreamSize.y;
    capture.CaptureOnUpdate = true;
    _mainCameraScreenCapture = capture;
}

void DesktopCameraAdapter::FitTo(const glm::ivec2& picture) {
    const glm::ivec2 size = GetActualStreamResolution(picture, {MaxWidth(), MaxHeight()});
    // The new size is stored even without a capture, since UpdateScreenCapture and MakeFrame read
    // it later.
    if (std::exchange(_actualStreamSize, size) == size || !_mainCameraScreenCapture) return;
    ScreenCapture& capture = *_mainCameraScreenCapture;
    capture.Width = size.x;
    capture.Height = size.y;
    // A capture that already has a picture is redrawn at once, so ChooseImage does not find one of
    // the old size.
    if (capture.Texture()) capture.SingleCapture();
}

bool DesktopCameraAdapter::IsFrameDue(double now) const {
    // A rate of 0 makes no frames and never reaches the division. The times are subtracted as
    // doubles and only the small difference is narrowed, so a long-running clock costs no
    // precision.
    return FrameRate() != 0 && static_cast<float>(now - _lastFrameTime) >= 1.0f / FrameRate();
}

const Engine::Image* DesktopCameraAdapter::ChooseImage() const {
    if (_mainCameraScreenCapture && _mainCameraScreenCapture->Texture()) return _mainCameraScreenCapture->Texture();
    if (_previewTexture) return &_previewTexture->Pixels();
    const Engine::Ref<CameraService> service = CameraService::Instance();
    return service && service->NoFeedDefault ? &service->NoFeedDefault->Pixels() : nullptr;
}

void DesktopCameraAdapter::MakeFrame(const Engine::Image& image) {
    // Relies on Update having checked _mainCamera. The matrices are read in the same update that
    // hands over the image.
    CameraFrame frame{.Id = static_cast<std::int32_t>(GetFrameId()),
                      .CameraToWorld = ToArray(_mainCamera->GetNode().LocalToWorld()),
                      .Projection = ToArray(_mainCamera->ProjectionMatrix())};
    _encoder.Encode(std::move(frame), image, _actualStreamSize, JpgQuality(), GetFeed());
}

}  // namespace Kivra::Stage::SDK::CameraAdapters
