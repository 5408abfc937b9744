#include "camera/camera_service.h"

#include "engine/core/log.h"
#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK {

void CameraService::Describe(Engine::Members& members) {
    members.Field("MainCamera", &CameraService::MainCamera);
    members.Field("NoFeedDefault", &CameraService::NoFeedDefault);
    members.Property("IsStreaming", &CameraService::IsStreaming);
    members.Property("HologramsEnabled", &CameraService::HologramsEnabled, &CameraService::SetHologramsEnabled);
    members.Property("PreviewWidth", &CameraService::PreviewWidth, &CameraService::SetPreviewWidth);
    members.Property("PreviewHeight", &CameraService::PreviewHeight, &CameraService::SetPreviewHeight);
    members.Property("ExposureLock", &CameraService::ExposureLock, &CameraService::SetExposureLock);
    members.Property("ExposureBiasMin", &CameraService::ExposureBiasMin);
    members.Property("ExposureBiasMax", &CameraService::ExposureBiasMax);
    members.Property("ExposureBias", &CameraService::ExposureBias, &CameraService::SetExposureBias);
    members.Property("AutoFocus", &CameraService::AutoFocus, &CameraService::SetAutoFocus);
}

std::shared_ptr<ICameraCharacteristics> CameraService::Characteristics() const {
    return _cameraAdapter ? _cameraAdapter->Characteristics() : nullptr;
}

void CameraService::Start() {
    CheckMainCamera();
    _cameraAdapter = CameraAdapterFactory::GetAdapter();
    _cameraAdapter->Start();
    _link->Set(_cameraAdapter);
}

void CameraService::Update() {
    if (_cameraAdapter) _cameraAdapter->Update();
}

void CameraService::OnDestroy() {
    _link->Set(nullptr);
    // Nothing would feed the open streams any more.
    if (IsStreaming()) StopStreaming();
}

void CameraService::CheckMainCamera() {
    const Engine::Ref<Engine::Camera> sceneCamera = Engine::Camera::Main(GetScene());
    if (sceneCamera && MainCamera != sceneCamera) {
        Engine::Log::Warning("CameraService: MainCamera field is not set to the scene's main camera");
        MainCamera = sceneCamera;
    } else if (!MainCamera) {
        Engine::Log::Warning("CameraService: MainCamera field is currently null");
    }
}

CameraAdapters::CameraAdapter& CameraService::Adapter() const {
    if (!_cameraAdapter) throw Engine::NullReferenceError("The camera service has not started.");
    return *_cameraAdapter;
}

}  // namespace Kivra::Stage::SDK
