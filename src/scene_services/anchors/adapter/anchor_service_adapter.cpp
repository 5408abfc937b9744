#include "scene_services/anchors/adapter/anchor_service_adapter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/conversions/protocol_values.h"
#include "host/serving/adapter.h"
#include "host/serving/rpc_exception.h"
#include "host/serving/upload.h"
#include "host/values/byte_images.h"
#include "protocol/lumo_services.h"

namespace Kivra::Stage::SDK {
namespace {

namespace Lumo = GRPC::Lumo;

/// Sixteen times an ordinary image. Without a limit, one call that never ends would take all of the memory.
constexpr std::size_t kLargestUpload = 256 << 20;

void CancelUnless(bool isDone) {
    if (!isDone) throw RpcException(grpc::StatusCode::CANCELLED, "");
}

void Fill(google::protobuf::RepeatedPtrField<std::string>* field, const std::vector<std::string>& ids) {
    field->Assign(ids.begin(), ids.end());
}

class AnchorServiceAdapter final : public Adapter<Lumo::AnchorService> {
public:
    explicit AnchorServiceAdapter(Engine::Ref<IAnchorService> service)
        : Adapter("AnchorServiceAdapter"), _service(std::move(service)) {}

    // Anchors

    UnaryCall CreateAnchor(CallContext* context, const Lumo::CreateAnchorRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] {
            _service->Create(request->anchorid(), request->parentid(), ToStage(request->position()),
                             ToStage(request->rotation()), request->visible());
        });
    }

    UnaryCall DeleteAnchor(CallContext* context, const Core::AnchorRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] { _service->Delete(request->anchorid()); });
    }

    UnaryCall GetAnchorVisibility(CallContext* context, const Core::AnchorRequest* request,
                                  Core::BoolMessage* reply) override {
        return Invoke(context, *request, [=, this] {
            reply->set_value(std::ranges::count(_service->VisibleAnchorIds(), request->anchorid()) > 0);
        });
    }

    UnaryCall SetAnchorVisibility(CallContext* context, const Lumo::SetAnchorVisiliblityRequest* request,
                                  Core::Empty*) override {
        return Invoke(context, *request,
                      [=, this] { _service->SetVisiblity(request->anchorid(), request->visible()); });
    }

    UnaryCall TapToPlaceAnchor(CallContext*, const Core::AnchorRequest* request, Core::Empty* reply) override {
        return Await(*request, reply, [=, this] { return _service->TapToPlace(request->anchorid()); });
    }

    StreamCall<Core::AnchorBytes> DownloadAnchor(CallContext*, const Core::AnchorRequest* request) override {
        Log(*request);
        const auto download = [service = _service, id = request->anchorid()] { return service->Download(id); };
        const auto toReply = [id = request->anchorid()](const AnchorImage& chunk) {
            Core::AnchorBytes reply;
            reply.set_anchorid(id);
            reply.set_bytes(ToByteString(chunk));
            return reply;
        };
        return StreamFeed<Core::AnchorBytes>(StageThread::Invoke(download), toReply, AsDownload(*request));
    }

    UploadCall<Core::AnchorBytes> UploadAnchor(CallContext* context, Core::Empty*) override {
        struct Received {
            std::string Id;
            AnchorImage Bytes;
        };
        Log(Core::Empty());
        const auto received = std::make_shared<Received>();
        const auto take = [received](const Core::AnchorBytes& message) {
            const ByteSpan chunk(message.bytes());
            if (received->Bytes.size() + chunk.size() > kLargestUpload) {
                throw RpcException(grpc::StatusCode::RESOURCE_EXHAUSTED, "The anchor's image is too large.");
            }
            received->Id = message.anchorid();
            received->Bytes.insert(received->Bytes.end(), chunk.begin(), chunk.end());
        };
        const auto commit = [received, this] { _service->Upload(received->Id, std::move(received->Bytes)); };
        return ReceiveUpload<Core::AnchorBytes>(context, take, commit);
    }

    UnaryCall GetAnchorIds(CallContext* context, const Core::Empty* request, Lumo::AnchorIdsReply* reply) override {
        return Invoke(context, *request, [=, this] {
            Fill(reply->mutable_anchorids(), _service->AnchorIds());
            Fill(reply->mutable_visibleanchorids(), _service->VisibleAnchorIds());
        });
    }

    UnaryCall SetAllAnchorVisibility(CallContext* context, const Core::BoolMessage* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] { _service->SetAllVisibility(request->value()); });
    }

    UnaryCall Clear(CallContext* context, const Core::Empty* request, Core::Empty*) override {
        return Invoke(context, *request, [this] { _service->Clear(); });
    }

    // Guardians

    UnaryCall GetGuardian(CallContext* context, const Lumo::GuardianRequest* request,
                          Lumo::GetGuardianResponse* reply) override {
        return Invoke(context, *request, [=, this] {
            reply->set_guardianid(request->guardianid());
            reply->set_points(ConvertToByteString(_service->GetGuardian(request->guardianid())));
        });
    }

    UnaryCall GetGuardianIds(CallContext* context, const Core::Empty* request,
                             Lumo::GetGuardianIdsResponse* reply) override {
        return Invoke(context, *request, [=, this] { Fill(reply->mutable_guardianids(), _service->GetGuardianIds()); });
    }

    UnaryCall CreateGuardian(CallContext* context, const Lumo::CreateGuardianRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this, points = ConvertToArray<float>(request->points())] {
            CancelUnless(_service->CreateGuardian(request->guardianid(), points, request->height()));
        });
    }

    UnaryCall DestroyGuardian(CallContext* context, const Lumo::GuardianRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] { CancelUnless(_service->DestroyGuardian(request->guardianid())); });
    }

    UnaryCall ClearGuardians(CallContext* context, const Core::Empty* request, Core::Empty*) override {
        return Invoke(context, *request, [this] { CancelUnless(_service->ClearGuardians()); });
    }

    UnaryCall ShowGuardian(CallContext* context, const Lumo::GuardianRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] { _service->ShowGuardian(request->guardianid()); });
    }

    UnaryCall HideGuardian(CallContext* context, const Lumo::GuardianRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] { _service->HideGuardian(request->guardianid()); });
    }

    UnaryCall ShowAllGuardians(CallContext* context, const Core::Empty* request, Core::Empty*) override {
        return Invoke(context, *request, [this] { _service->ShowAllGuardians(); });
    }

    UnaryCall HideAllGuardians(CallContext* context, const Core::Empty* request, Core::Empty*) override {
        return Invoke(context, *request, [this] { _service->HideAllGuardians(); });
    }

private:
    const Engine::Ref<IAnchorService> _service;
};

}  // namespace

std::unique_ptr<IAdapter> MakeAnchorServiceAdapter(Engine::Ref<IAnchorService> service) {
    return std::make_unique<AnchorServiceAdapter>(std::move(service));
}

}  // namespace Kivra::Stage::SDK
