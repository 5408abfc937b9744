#include "scene_services/render/adapter/render_service_adapter.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "host/serving/adapter.h"
#include "host/serving/counted_stream.h"
#include "host/values/byte_images.h"
#include "protocol/lumo_services.h"

namespace Kivra::Stage::SDK {
namespace {

using GRPC::Lumo::RenderingRequest;
using GRPC::Lumo::RenderingResponse;

/// A wait this long for a picture is a miss, and so many in a row end a stream.
constexpr std::chrono::milliseconds kMissTime{500};
constexpr int kMissLimit = 10;

RenderingResponse ToResponse(const JpgFile& picture) {
    RenderingResponse response;
    response.set_jpg(ToByteString(picture));
    return response;
}

CountedStream StreamOf(const Engine::Ref<IRenderService>& service, const RenderedCamera& camera,
                       const RenderWishes& wishes) {
    const std::string key = camera.GetKey();
    const std::string prefix = fmt::format("RenderServiceAdapter.StartRendering({}). ", key);
    const auto logCount = [&](std::string_view what) {
        return [line = prefix + std::string(what)](std::int64_t count) {
            StageThread::Log().Warning(line + std::to_string(count));
        };
    };
    const auto start = [=] {
        service->StartRendering(camera, wishes);
        return CompletedTask();
    };
    return {.Start = start,
            .Stop = [=] { service->StopRendering(camera); },
            .ClosedLine = fmt::format("Camera {} stream closed.", key),
            .ClientSideLine = fmt::format("Camera stream {} closed on client side.", key),
            .FailurePrefix = prefix + "Throw exception: ",
            .IdleLimit = kMissLimit * kMissTime,
            .IdleLine = fmt::format("{}Fail count exceed: {}!", prefix, kMissLimit),
            .OnEnter = logCount("Stream Counter: "),
            .OnExit = logCount("Exit Stream Counter: ")};
}

class RenderServiceAdapter final : public Adapter<GRPC::Lumo::RenderService> {
public:
    explicit RenderServiceAdapter(Engine::Ref<IRenderService> service)
        : Adapter("RenderServiceAdapter"), _service(std::move(service)) {}

    StreamCall<RenderingResponse> StartRendering(CallContext*, const RenderingRequest* request) override {
        Log(*request);
        const RenderedCamera camera{request->cameraid(), request->ipaddress(), request->port()};
        CountedStream stream = StreamOf(
            _service, camera, {request->width(), request->height(), request->framerate(), request->jpgquality()});
        if (!_service) return EndedStream<RenderingResponse>(RefuseWithoutSource(stream));
        const auto getFeed = [service = _service, camera] { return service->GetFeed(camera); };
        return CountOf(camera).Open<RenderingResponse>(std::move(stream), getFeed, ToResponse);
    }

private:
    StreamCount& CountOf(const RenderedCamera& camera) {
        const std::scoped_lock lock(_countsLock);
        return _streamCountByCameraId[camera.GetKey()];
    }

    const Engine::Ref<IRenderService> _service;
    std::mutex _countsLock;
    /// Entries stay, because streams refer to them.
    std::map<std::string, StreamCount> _streamCountByCameraId;
};

}  // namespace

std::unique_ptr<IAdapter> MakeRenderServiceAdapter(Engine::Ref<IRenderService> service) {
    return std::make_unique<RenderServiceAdapter>(std::move(service));
}

}  // namespace Kivra::Stage::SDK
