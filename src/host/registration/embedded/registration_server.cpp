#include "host/registration/embedded/registration_server.h"

#include <fmt/format.h>
#include <grpcpp/grpcpp.h>

#include <chrono>
#include <stdexcept>

#include "host/discovery/config.h"
#include "host/discovery/network_utils.h"
#include "host/dispatch/sleep.h"
#include "host/registration/embedded/registration_calls.h"
#include "host/transport/continuation.h"
#include "host/transport/dead_peers.h"

namespace Kivra::Discovery {
namespace {

constexpr std::chrono::seconds kCheckInterval{10};

}  // namespace

struct RegistrationServer::Transport {
    GRPC::Bralt::RegistrationService::AsyncService Rpcs;
    std::unique_ptr<grpc::ServerCompletionQueue> Queue;
    std::unique_ptr<grpc::Server> Server;
    /// Shared with every call. Whoever lets go last shuts the queue down.
    std::shared_ptr<grpc::ServerCompletionQueue> QueueInUse;
};

RegistrationServer::RegistrationServer(int port) : _transport(std::make_unique<Transport>()) {
    grpc::ServerBuilder builder;
    // Without this, a second registry would share the port silently and get half of the components.
    builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
    builder.AddListeningPort(IPEndPoint{IPAddress::Any(), port}.ToString(), grpc::InsecureServerCredentials(), &_port);
    builder.RegisterService(&_transport->Rpcs);
    DetectDeadPeers(builder);
    _transport->Queue = builder.AddCompletionQueue();
    _transport->Server = builder.BuildAndStart();
    if (!_transport->Server) throw std::runtime_error(fmt::format("Cannot serve the registry on port {}.", port));

    // Calls go on for a moment after the server's shutdown, and an operation on a queue that is shut down
    // aborts the process. So the queue stays open until the server and the last call are done with it.
    _transport->QueueInUse = {_transport->Queue.get(), [](grpc::ServerCompletionQueue* queue) { queue->Shutdown(); }};
    AcceptRegistrationCalls({_transport->Rpcs, _transport->QueueInUse, _service});
    _calls = std::jthread([this] { RunContinuations(*_transport->Queue); });
    _keepAliveTimer = std::jthread([this](const std::stop_token& stop) {
        while (Stage::SDK::SleepFor(stop, kCheckInterval)) _service.CheckIsAlive();
    });
}

RegistrationServer::~RegistrationServer() { Stop(); }

void RegistrationServer::Stop() {
    if (!_transport) return;
    _keepAliveTimer = {};
    _transport->Server->Shutdown(std::chrono::system_clock::now());
    _transport->QueueInUse.reset();
    _calls.join();
    _transport.reset();
}

std::unique_ptr<RegistrationServer> ComponentRegistrationFactory::CreateServer() {
    return std::make_unique<RegistrationServer>(ConfigLoader::Instance().Discovery.RegistrationPort);
}

}  // namespace Kivra::Discovery
