#include "camera/ui/ui_manager.h"

#include <fmt/format.h>

#include "camera/camera_service.h"
#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas/canvas.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"

namespace Kivra::Stage::SDK::UI {
namespace {

template <class T>
bool Validate(const Engine::Ref<T>& needed, std::string_view error) {
    if (!needed) Engine::Log::Error(fmt::format("UIManager cannot start. {}", error));
    return static_cast<bool>(needed);
}

bool SetVisibleIfTrue(const Engine::Component& element, bool flag) {
    if (element.GetNode().IsActive() != flag) element.GetNode().SetActive(flag);
    return flag;
}

std::string StateOf(const IVideoRecorder& recorder) {
    if (!recorder.IsRecording()) return "Video Recorder is Ready!";
    const auto setting = recorder.CurrentSetting();
    return "Recording: " + (setting ? setting->ToString() : "");
}

}  // namespace

void UIManager::Describe(Engine::Members& members) {
    members.Field("BackgroundCamera", &UIManager::BackgroundCamera);
    members.Field("Background", &UIManager::Background);
    members.Field("VideoRecordingText", &UIManager::VideoRecordingText);
    members.Field("ConnectionAttemptsText", &UIManager::ConnectionAttemptsText);
}

void UIManager::Start() {
    bool isValid = Validate(CameraService::Instance(), "Could not find CameraService in the scene.");
    isValid &= Validate(BackgroundCamera, "BackgroundCamera field is set to null.");
    isValid &= Validate(Background, "Background field is set to null.");
    isValid &= Validate(VideoRecordingText, "VideoRecordingText field is set to null.");
    isValid &= Validate(ConnectionAttemptsText, "ConnectionAttemptsText field is set to null.");
    if (!isValid) SetEnabled(false);
}

void UIManager::Update() {
    UpdateConnectionUI();
    UpdateCameraUI();
}

void UIManager::UpdateConnectionUI() const {
    const auto server = ServiceManager::Server();
    if (!SetVisibleIfTrue(*ConnectionAttemptsText, !server || !server->IsConnected())) return;
    ConnectionAttemptsText->Text = fmt::format("Attempting to connect: {}", server ? server->ConnectionAttempts() : 0);
}

void UIManager::UpdateCameraUI() const {
    // A remote caller may have destroyed it since the start.
    const Engine::Ref<CameraService> camera = CameraService::Instance();

    const Engine::TexturePtr picture = camera && camera->IsStreaming() ? camera->Frame() : nullptr;
    if (SetVisibleIfTrue(*Background, picture != nullptr)) {
        Background->Picture = picture;
        Engine::Canvas::Holding(Background->GetNode())->WorldCamera = BackgroundCamera;
    }

    const auto recorder = camera ? camera->Recorder() : nullptr;
    if (SetVisibleIfTrue(*VideoRecordingText, recorder && recorder->IsRecordingReady())) {
        VideoRecordingText->Text = StateOf(*recorder);
    }
}

}  // namespace Kivra::Stage::SDK::UI
