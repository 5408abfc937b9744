#include "scene_services/render/render_service.h"

#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "host/scene/component_extensions.h"
#include "scene_services/render/camera_renderer.h"

namespace Kivra::Stage::SDK {

void RenderService::Describe(Engine::Members& members) {
    members.Field("RenderCameraBlueprint", &RenderService::RenderCameraBlueprint);
    members.Field("LogDroppedFrames", &RenderService::LogDroppedFrames);
    // A mask is no number to a remote caller, and so is not among the debug fields.
    members.Field("RenderCameraCullingMask", &RenderService::RenderCameraCullingMask, Engine::Access::LocalWrite);
}

FeedPtr<JpgFile> RenderService::GetFeed(const RenderedCamera& camera) { return GetCameraRenderer(camera).RenderFeed; }

FeedPtr<JpgFile> RenderService::StartRendering(const RenderedCamera& camera, const RenderWishes&) {
    Engine::Log::Info("RenderService initializing rendering for camera: " + camera.GetKey());
    const CameraRenderer& renderer = GetCameraRenderer(camera);
    Engine::Log::Info(fmt::format("RenderService rendering for camera: {} started successfully!", camera.GetKey()));
    return renderer.RenderFeed;
}

void RenderService::StopRendering(const RenderedCamera& camera) {
    Engine::Log::Info("RenderService stopping rendering for camera: " + camera.GetKey());
    const auto entry = _rendererByCamId.extract(camera.GetKey());
    if (entry && entry.mapped()) entry.mapped()->GetNode().Destroy();
    Engine::Log::Info(fmt::format("RenderService rendering for camera: {} stopped successfully!", camera.GetKey()));
}

RenderService::CameraRenderer& RenderService::GetCameraRenderer(const RenderedCamera& camera) {
    // A remote caller may have destroyed the one that was here.
    const auto known = _rendererByCamId.find(camera.GetKey());
    if (known != _rendererByCamId.end() && known->second) return *known->second;

    Engine::Node& node = GetScene().Instantiate(*RenderCameraBlueprint, {.Parent = GetNode()});
    node.SetName("CameraRenderer: " + camera.CameraId);
    EnsureComponent<Engine::Camera>(node).CullingMask = RenderCameraCullingMask;
    auto& renderer = node.AddComponent<CameraRenderer>();
    renderer.CameraId = camera.CameraId;
    renderer.Address = camera.Address;
    renderer.Port = camera.Port;
    _rendererByCamId[camera.GetKey()] = renderer;
    return renderer;
}

}  // namespace Kivra::Stage::SDK
