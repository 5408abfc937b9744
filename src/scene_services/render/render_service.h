#pragma once

#include <map>
#include <string>

#include "engine/render/view.h"
#include "host/scene/singleton.h"
#include "scene_services/render/i_render_service.h"

namespace Kivra::Stage::SDK {

/// Keeps one CameraRenderer, on a child node, for each camera that somebody watches.
class RenderService final : public Singleton<RenderService>, public IRenderService {
public:
    class CameraRenderer;

    static void Describe(Engine::Members& members);

    FeedPtr<JpgFile> GetFeed(const RenderedCamera& camera) override;
    /// The wishes change nothing: pictures have the size of the camera's own, and the renderer's rate and quality.
    FeedPtr<JpgFile> StartRendering(const RenderedCamera& camera, const RenderWishes& wishes) override;
    void StopRendering(const RenderedCamera& camera) override;

    /// Copied for each renderer: a camera with, at or below it, a RawImage that fills the view behind the scene.
    Engine::Ref<Engine::Node> RenderCameraBlueprint;
    /// Writes an error whenever a renderer passes over pictures of its camera.
    bool LogDroppedFrames = false;
    /// The layers that are drawn over a camera's picture. It is read when a renderer is made.
    Engine::LayerMask RenderCameraCullingMask = 255;

private:
    CameraRenderer& GetCameraRenderer(const RenderedCamera& camera);

    std::map<std::string, Engine::Ref<CameraRenderer>> _rendererByCamId;
};

}  // namespace Kivra::Stage::SDK
