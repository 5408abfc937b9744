#pragma once

#include <grpcpp/channel.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "host/dispatch/stage_thread.h"
#include "host/dispatch/worker.h"
#include "host/serving/adapter_server.h"
#include "support/engine/log_capture.h"

namespace Kivra::Testing {

/// Adapters on a real socket, with the test's thread as the main thread. Declare it after what the adapters use.
///
///     auto& adapter = served.Add<GameServiceAdapter>(game);
///     auto stub = GameService::NewStub(served.Start());
///     const grpc::Status status = served.Call([&] { return stub->GetPlayerName(&context, {}, &reply); });
class Served {
public:
    /// `step` runs between drains while the test waits: the place to step a scene.
    explicit Served(std::function<void()> step = {});
    ~Served() { Stop(); }

    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(*_adapters.emplace_back(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    void Add(std::unique_ptr<Stage::SDK::IAdapter> adapter) { _adapters.push_back(std::move(adapter)); }

    /// Serves on a free port of the loopback, and returns a channel to it.
    std::shared_ptr<grpc::Channel> Start();
    void Stop();
    int Port() const { return _server->Port(); }

    /// Runs a blocking client call on another thread while this one drains, and returns its result.
    template <class F>
    auto Call(F call) {
        const auto result = _client.Post(std::move(call));
        while (!Until([&] { return result.IsCompleted(); })) {
        }
        return result.Get();
    }

    /// Drains until `done()`; false after 30 seconds.
    bool Until(const std::function<bool()>& done);

    /// The host's log and the engine's.
    LogCapture Log;

private:
    std::function<void()> _step;
    Stage::SDK::StageThread _dispatcher;
    Stage::SDK::Adapters _adapters;
    std::optional<Stage::SDK::AdapterServer> _server;
    Stage::SDK::Worker _client;
};

}  // namespace Kivra::Testing
