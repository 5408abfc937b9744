#include "scene_services/hands/adapter/hand_skeleton_service_adapter.h"

#include <utility>

#include "host/serving/adapter.h"
#include "host/serving/counted_stream.h"
#include "protocol/lumo_services.h"

namespace Kivra::Stage::SDK {
namespace {

using GRPC::Lumo::TwoHandsInfoResponse;

class HandSkeletonServiceAdapter final : public Adapter<GRPC::Lumo::HandSkeletonService> {
public:
    explicit HandSkeletonServiceAdapter(Engine::Ref<IHandSkeletonService> service)
        : Adapter("HandSkeletonServiceAdapter"), _service(std::move(service)) {}

    StreamCall<TwoHandsInfoResponse> StartStreaming(CallContext*, const Core::Empty* request) override {
        Log(*request);
        const auto start = [service = _service] {
            service->StartStreaming();
            return CompletedTask();
        };
        CountedStream stream{.Start = start,
                             .Stop = [service = _service] { service->StopStreaming(); },
                             .ClosedLine = "Hand skeleton stream closed.",
                             .ClientSideLine = "Hand skeleton stream closed on client side."};
        if (!_service) return EndedStream<TwoHandsInfoResponse>(RefuseWithoutSource(stream));
        return _streamCount.Open<TwoHandsInfoResponse>(std::move(stream),
                                                       [service = _service] { return service->GetStream(); });
    }

private:
    const Engine::Ref<IHandSkeletonService> _service;
    StreamCount _streamCount;
};

}  // namespace

std::unique_ptr<IAdapter> MakeHandSkeletonServiceAdapter(Engine::Ref<IHandSkeletonService> service) {
    return std::make_unique<HandSkeletonServiceAdapter>(std::move(service));
}

}  // namespace Kivra::Stage::SDK
