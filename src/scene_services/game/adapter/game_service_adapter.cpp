#include "scene_services/game/adapter/game_service_adapter.h"

#include <absl/strings/escaping.h>

#include <atomic>
#include <string>
#include <utility>

#include "host/dispatch/feed_source.h"
#include "host/serving/adapter.h"
#include "host/values/byte_images.h"
#include "protocol/lumo_services.h"

namespace Kivra::Stage::SDK {
namespace {

namespace Lumo = GRPC::Lumo;

Lumo::GameStateReply ToGameStateReply(const GameStateEventArgs& change) {
    Lumo::GameStateReply reply;
    reply.set_state(change.State);
    reply.set_message(change.Message);
    return reply;
}

Lumo::SetPlaceableReply ToSetPlaceableReply(const Task<PlacingResult>& placing) {
    const PlacingResult result = placing.Get();
    Lumo::SetPlaceableReply reply;
    reply.set_event(static_cast<Lumo::SetPlaceableEvent>(result.PlacingState));
    reply.set_anchorid(result.AnchorId);
    reply.set_errormessage(result.ErrorMessage.value_or(""));
    return reply;
}

Engine::Ref<IPlaceable> FindPlaceable(const IGameService& game, const std::string& name) {
    for (const auto& placeable : game.GetPlaceables()) {
        if (placeable->Name() == name) return placeable;
    }
    return nullptr;
}

/// Queues the state changes for one listening call, for as long as it exists. Should the service go first, the feed
/// ends with a failure.
class StreamEventHandler {
public:
    explicit StreamEventHandler(IGameService& game) {
        const auto source = std::make_shared<FeedSource<GameStateEventArgs>>(Changes);
        _subscription = game.GameStateChanged().Subscribe([source](const auto& change) { (*source)->Add(change); });
    }

    const FeedPtr<GameStateEventArgs> Changes = MakeLosslessFeed<GameStateEventArgs>();

private:
    Engine::Subscription _subscription;
};

class GameServiceAdapter final : public Adapter<Lumo::GameService> {
public:
    explicit GameServiceAdapter(Engine::Ref<IGameService> service)
        : Adapter("GameServiceAdapter"), _service(std::move(service)) {
        if (!_service) return;
        *_state = _service->State();
        _stateWatch =
            _service->GameStateChanged().Subscribe([state = _state](const auto& change) { *state = change.State; });
    }

    UnaryCall EnterLobby(CallContext* context, const Core::Empty* request, Core::Empty*) override {
        return Invoke(context, *request, [this] { _service->EnterLobby(); });
    }

    UnaryCall Start(CallContext* context, const Core::Empty* request, Core::Empty*) override {
        return Invoke(context, *request, [this] { _service->StartGame(); });
    }

    UnaryCall Stop(CallContext* context, const Core::Empty* request, Core::Empty*) override {
        return Invoke(context, *request, [this] { _service->Stop(); });
    }

    StreamCall<Lumo::GameStateReply> ListenToEvents(CallContext*, const Core::Empty* request) override {
        Log(*request);
        const auto handler =
            StageThread::Invoke([service = _service] { return std::make_shared<StreamEventHandler>(*service); });
        const auto changes = handler.Then([](const auto& made) { return made.Get()->Changes; });
        // This is what keeps the handler until the stream ends.
        const auto onEnd = [handler](const StreamEnd& end) { return ToStatus(end.Failure); };
        return StreamFeed<Lumo::GameStateReply>(changes, ToGameStateReply, {.OnEnd = onEnd});
    }

    UnaryCall GetState(CallContext* context, const Core::Empty* request, Lumo::GameStateReply* reply) override {
        return Set(context, *request, [&] {
            if (!_service) Engine::ThrowNullReference(_service.IsSet());
            reply->set_state(*_state);
        });
    }

    UnaryCall Setup(CallContext* context, const Core::Empty* request, Lumo::SetupReply* reply) override {
        return Invoke(context, *request, [=, this] {
            for (const auto& placeable : _service->GetPlaceables()) {
                Lumo::PlaceableDto& entry = *reply->add_placeables();
                entry.set_name(placeable->Name());
                entry.set_icon(absl::Base64Escape(ToByteString(placeable->IconJpg())));
            }
        });
    }

    UnaryCall CancelSetup(CallContext* context, const Core::Empty* request, Core::Empty*) override {
        return Invoke(context, *request, [this] { _service->CancelSetup(); });
    }

    UnaryCall SetPlaceable(CallContext*, const Lumo::SetPlaceableRequest* request,
                           Lumo::SetPlaceableReply* reply) override {
        return Await(*request, reply, [=, this] {
            return _service->SetPlaceable(FindPlaceable(*_service, request->name())).Then(ToSetPlaceableReply);
        });
    }

    // These two write no request line.

    UnaryCall SetPlayerName(CallContext* context, const Core::StringMessage* request, Core::Empty*) override {
        return Answer(context, StageThread::Invoke([=, this] { _service->SetPlayerName(request->value()); }));
    }

    UnaryCall GetPlayerName(CallContext* context, const Core::Empty*, Core::StringMessage* reply) override {
        return Answer(context, StageThread::Invoke([=, this] { reply->set_value(_service->GetPlayerName()); }));
    }

private:
    const Engine::Ref<IGameService> _service;
    /// A copy for the server threads, so that GetState is answered even while the main thread is busy.
    const std::shared_ptr<std::atomic<GameState>> _state = std::make_shared<std::atomic<GameState>>();
    Engine::Subscription _stateWatch;
};

}  // namespace

std::unique_ptr<IAdapter> MakeGameServiceAdapter(Engine::Ref<IGameService> service) {
    return std::make_unique<GameServiceAdapter>(std::move(service));
}

}  // namespace Kivra::Stage::SDK
