#include "scene_services/mirror/peer_mirror.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

#include "host/registry/device.h"
#include "host/transport/await_call.h"

namespace Kivra::Stage::SDK::Utilities {
namespace {

namespace Lumo = GRPC::Lumo;

struct WriteCall {
    grpc::ClientContext Context;
    Lumo::ComponentFieldMessage Request;
    Core::Empty Reply;
    TaskSource<> Ended;
};

}  // namespace

PeerMirror::PeerMirror(std::shared_ptr<Clients::Device> device, std::string nodePath, std::string componentType)
    : _device(std::move(device)), _nodePath(std::move(nodePath)), _componentType(std::move(componentType)) {}

void PeerMirror::Send(const std::vector<FieldChange>& changes) {
    const std::lock_guard lock(_mutex);
    if (_waiting.empty()) _worker.Post([this] { Deliver(); });
    for (const FieldChange& change : changes) {
        std::erase_if(_waiting, [&](const FieldChange& older) { return older.Name == change.Name; });
        _waiting.push_back(change);
    }
}

void PeerMirror::Deliver() {
    std::unique_lock lock(_mutex);
    const std::vector<FieldChange> changes = std::exchange(_waiting, {});
    lock.unlock();
    try {
        Write(FindComponent(), changes);
    } catch (const std::exception& failure) {
        if (_worker.StopToken().stop_requested()) return;
        Engine::Log::Error(fmt::format("Failed in SyncFields. Error: {} did not find {} on {}: {}", _device->EndPoint(),
                                       _componentType, _nodePath, failure.what()));
    }
}

/// Asked anew for every change, because the device may have restarted or reused the id.
std::int64_t PeerMirror::FindComponent() {
    using Stub = Lumo::StageService::Stub;
    Lumo::NameRequest node;
    node.set_name(_nodePath);
    Lumo::ComponentRequest twin;
    twin.set_scenenodeid(AwaitCall(_device->StageClient(), &Stub::FindSceneNode, node, _worker.StopToken()).id());
    twin.set_componenttype(_componentType);
    return AwaitCall(_device->StageClient(), &Stub::GetComponent, twin, _worker.StopToken()).id();
}

/// The writes go out together and their answers are not looked at. They are waited for only so that the next change
/// cannot overtake them.
void PeerMirror::Write(std::int64_t componentId, const std::vector<FieldChange>& changes) {
    std::deque<WriteCall> calls;
    for (const FieldChange& change : changes) {
        WriteCall& call = calls.emplace_back();
        call.Request.set_componentid(componentId);
        call.Request.set_fieldname(change.Name);
        call.Request.set_value(change.Value);
        _device->StageClient().async()->SetComponentField(&call.Context, &call.Request, &call.Reply,
                                                          [&call](const grpc::Status&) { call.Ended.SetResult(); });
    }
    const std::stop_callback cancel(_worker.StopToken(), [&] {
        for (WriteCall& call : calls) call.Context.TryCancel();
    });
    for (const WriteCall& call : calls) call.Ended.GetTask().Wait();
}

}  // namespace Kivra::Stage::SDK::Utilities
