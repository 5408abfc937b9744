#include "scene_services/render/camera_renderer.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/image/codec.h"
#include "engine/reflection/members.h"
#include "engine/ui/graphics/images.h"
#include "host/conversions/camera_matrices.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"
#include "host/scene/component_extensions.h"
#include "host/scene/transform_extensions.h"
#include "host/vision/camera_feed_client.h"

namespace Kivra::Stage::SDK {

using CameraRenderer = RenderService::CameraRenderer;

void CameraRenderer::Describe(Engine::Members& members) {
    members.Field("CameraId", &CameraRenderer::CameraId);
    members.Field("Address", &CameraRenderer::Address);
    members.Field("Port", &CameraRenderer::Port);
    members.Field("FrameRate", &CameraRenderer::FrameRate);
    members.Field("Width", &CameraRenderer::Width);
    members.Field("Height", &CameraRenderer::Height);
    members.Field("JpgQuality", &CameraRenderer::JpgQuality);
    members.Field("Intrisic", &CameraRenderer::Intrisic);
    members.Field("Extrensic", &CameraRenderer::Extrensic);
}

void CameraRenderer::Start() {
    _camera = EnsureComponent<Engine::Camera>(*this);
    _backgroundImage = GetNode().FindComponent<Engine::RawImage>();
    _camera->SetEnabled(false);

    const auto server = ServiceManager::Server();
    auto client = server ? server->GetCameraFeedClient(Address, Port) : nullptr;
    if (!client) return GiveUp(fmt::format("Could not find camera feed client for {}:{}", Address, Port));
    StartRoutine(Calibrate(std::move(client)));
}

Engine::Routine CameraRenderer::Calibrate(std::shared_ptr<CameraFeedClient> client) {
    const auto answer =
        _worker.Post([client, id = CameraId, stop = _worker.StopToken()] { return client->GetCameraInfo(id, stop); });
    while (!answer.IsCompleted()) co_await Engine::NextFrame{};

    bool isCalibrated = false;
    Engine::RunGuarded([&] {
        const auto info = answer.Get();
        if (info) StandAs(*info);
        isCalibrated = info.has_value();
    });
    if (!isCalibrated) co_return GiveUp(fmt::format("Could not find camera: {}@{}:{}", CameraId, Address, Port));
    client->Register(CameraId, this);
}

void CameraRenderer::StandAs(const GRPC::Velmo::VelmoCameraInfo& info) {
    Intrisic = GetIntrisic(info);
    Extrensic = GetExtrensic(info);
    _camera->FieldOfView = GetVerticalFOV(info);
    SetLocalToWorld(GetNode(), Engine::Inverse(Extrensic));
}

void CameraRenderer::GiveUp(const std::string& reason) {
    Engine::Log::Error(reason);
    SetEnabled(false);
}

void CameraRenderer::OnCameraFeedReceived(const CameraFeedEventArgs& e) {
    _newestJpg = e.Jpg;
    ++_jpgCount;
}

void CameraRenderer::LateUpdate() {
    const bool isDue = FrameRate > 0 && Time().Now - _lastFrame >= 1.0 / FrameRate;
    if (!isDue || _jpgCount == 0 || !_encoding.IsCompleted()) return;
    _lastFrame = Time().Now;
    if (auto picture = Engine::DecodeImage(TakeNewest())) return RenderOver(std::move(*picture));
    Engine::Log::Warning(fmt::format("CameraRenderer could not decode a picture of camera {}.", CameraId));
}

JpgFile CameraRenderer::TakeNewest() {
    const int dropped = std::exchange(_jpgCount, 0) - 1;
    const Engine::Ref<RenderService> service = RenderService::Instance();
    if (dropped > 0 && service && service->LogDroppedFrames) {
        Engine::Log::Error(fmt::format("CameraRenderer drop {} frames", dropped));
    }
    return std::move(_newestJpg);
}

void CameraRenderer::RenderOver(Engine::Image picture) {
    Width = picture.Width();
    Height = picture.Height();
    _backgroundJpgTexture->Edit() = std::move(picture);
    _backgroundImage->Picture = _backgroundJpgTexture;
    _screenTexture.Resize(Width, Height);
    _camera->Render(_screenTexture);
    _encoding = _worker.Post([this, quality = JpgQuality] {
        Engine::RunGuarded([&] { _feedSource->Add(Engine::EncodeJpeg(_screenTexture.Pixels(), quality)); });
    });
}

}  // namespace Kivra::Stage::SDK
