#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "host/dispatch/feed_source.h"
#include "host/dispatch/worker.h"
#include "host/vision/camera_feed_listener.h"
#include "protocol/velmo.h"
#include "scene_services/render/render_service.h"

namespace Kivra::Engine {
class RawImage;
}

namespace Kivra::Stage::SDK {

class CameraFeedClient;

/// Draws the scene over each new picture of one of the vision server's cameras, from where that camera stands. It asks
/// for the calibration once, and switches itself off when there is none.
///
/// The main thread only decodes and draws; asking and encoding are done on a thread of the renderer's own. Nothing
/// queues up anywhere: a picture that cannot be dealt with in time makes way for the next.
class RenderService::CameraRenderer final : public Engine::Component, public ICameraFeedListener {
public:
    static void Describe(Engine::Members& members);

    void OnCameraFeedReceived(const CameraFeedEventArgs& e) override;

    std::string CameraId;
    /// Of the vision server.
    std::string Address;
    int Port = 0;
    /// The most pictures a second.
    int FrameRate = 30;
    /// Of the last picture, in pixels.
    int Width = 0;
    int Height = 0;
    int JpgQuality = 30;
    /// Ends when the renderer is destroyed.
    const FeedPtr<JpgFile> RenderFeed = MakeLiveFeed<JpgFile>(kFeedCapacity);
    Engine::Mat4 Intrisic = Engine::kIdentity;
    Engine::Mat4 Extrensic = Engine::kIdentity;

private:
    static constexpr std::size_t kFeedCapacity = 4;

    void Start() override;
    /// Late, so that the picture shows the persons as they are posed in this frame.
    void LateUpdate() override;

    Engine::Routine Calibrate(std::shared_ptr<CameraFeedClient> client);
    void StandAs(const GRPC::Velmo::VelmoCameraInfo& info);
    void GiveUp(const std::string& reason);
    JpgFile TakeNewest();
    void RenderOver(Engine::Image picture);

    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::RawImage> _backgroundImage;
    /// Scene time.
    double _lastFrame = 0;
    JpgFile _newestJpg;
    /// Pictures that have come since one was last taken.
    int _jpgCount = 0;
    const Engine::TexturePtr _backgroundJpgTexture = std::make_shared<Engine::Texture>();
    /// The worker reads its pixels until `_encoding` has ended.
    Engine::RenderTarget _screenTexture{1, 1};
    Task<> _encoding = CompletedTask();
    FeedSource<JpgFile> _feedSource{RenderFeed};
    Worker _worker;
};

}  // namespace Kivra::Stage::SDK
