#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "camera/adapters/camera_adapter.h"
#include "camera/i_camera_service.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "host/scene/singleton.h"

namespace Kivra::Stage::SDK {

/// How threads that may not follow a handle to the camera service reach its adapter.
class CameraLink {
public:
    /// Null before the service has started, and once it has been destroyed.
    std::shared_ptr<const ICameraService> Get() const {
        std::scoped_lock lock(_mutex);
        return _camera;
    }

    void Set(std::shared_ptr<const ICameraService> camera) {
        std::scoped_lock lock(_mutex);
        _camera = std::move(camera);
    }

private:
    mutable std::mutex _mutex;
    std::shared_ptr<const ICameraService> _camera;
};

/// Stands for the device's camera in the scene, and passes everything on to the platform's adapter. It takes the
/// adapter when it starts; until then all but IsStreaming and Characteristics throws NullReferenceError.
class CameraService final : public Singleton<CameraService>, public ICameraService {
public:
    static void Describe(Engine::Members& members);

    /// Its pose and projection go with every frame, and its picture is the one with holograms. The start replaces it
    /// by the scene's main camera, if there is one.
    Engine::Ref<Engine::Camera> MainCamera;
    /// Streamed when the adapter has no picture. Without it no frame is made then.
    Engine::TexturePtr NoFeedDefault;

    bool IsStreaming() const override { return _cameraAdapter && _cameraAdapter->IsStreaming(); }
    bool HologramsEnabled() const override { return Adapter().HologramsEnabled(); }
    void SetHologramsEnabled(bool enabled) override { Adapter().SetHologramsEnabled(enabled); }
    int PreviewWidth() const override { return Adapter().PreviewWidth(); }
    void SetPreviewWidth(int width) override { Adapter().SetPreviewWidth(width); }
    int PreviewHeight() const override { return Adapter().PreviewHeight(); }
    void SetPreviewHeight(int height) override { Adapter().SetPreviewHeight(height); }
    bool ExposureLock() const override { return Adapter().ExposureLock(); }
    void SetExposureLock(bool locked) override { Adapter().SetExposureLock(locked); }
    float ExposureBiasMin() const override { return Adapter().ExposureBiasMin(); }
    float ExposureBiasMax() const override { return Adapter().ExposureBiasMax(); }
    float ExposureBias() const override { return Adapter().ExposureBias(); }
    void SetExposureBias(float bias) override { Adapter().SetExposureBias(bias); }
    bool AutoFocus() const override { return Adapter().AutoFocus(); }
    void SetAutoFocus(bool enabled) override { Adapter().SetAutoFocus(enabled); }
    std::shared_ptr<IVideoRecorder> Recorder() const override { return Adapter().Recorder(); }
    std::shared_ptr<ICameraCharacteristics> Characteristics() const override;

    FeedPtr<CameraFrame> GetFeed() override { return Adapter().GetFeed(); }
    void StartStreaming(int maxWidth, int maxHeight, int fps, int jpgQuality, bool hologramsEnabled) override {
        Adapter().StartStreaming(maxWidth, maxHeight, fps, jpgQuality, hologramsEnabled);
    }
    void StopStreaming() override { Adapter().StopStreaming(); }
    void StartTestStreaming() { StartStreaming(1280, 720, 30, 100, false); }

    /// Frees the camera for the recorder, and takes it back. The stream repeats its last picture meanwhile.
    void SuspendStreaming() { Adapter().SuspendStreaming(); }
    void ResumeStreaming() { Adapter().ResumeStreaming(); }

    /// The camera's latest picture, or null.
    Engine::TexturePtr Frame() const { return Adapter().Frame(); }

    std::shared_ptr<const CameraLink> Link() const { return _link; }

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CheckMainCamera();
    CameraAdapters::CameraAdapter& Adapter() const;

    std::shared_ptr<CameraAdapters::CameraAdapter> _cameraAdapter;
    std::shared_ptr<CameraLink> _link = std::make_shared<CameraLink>();
};

}  // namespace Kivra::Stage::SDK
