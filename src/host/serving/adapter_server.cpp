#include "host/serving/adapter_server.h"

#include <fmt/format.h>
#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/grpcpp.h>

#include <chrono>
#include <stdexcept>

#include "host/serving/serving_threads.h"
#include "host/transport/dead_peers.h"

namespace Kivra::Stage::SDK {
namespace {

/// Several streams never end by themselves, so a shutdown cannot simply wait for the running calls.
constexpr std::chrono::seconds kGracePeriod(1);

}  // namespace

AdapterServer::AdapterServer(const Adapters& adapters, const std::string& address, int port) {
    // Made now, so that at exit they outlive whatever is made later and may still hold a server.
    ServingThreads::Replies();
    ServingThreads::Streams();

    const std::string endPoint = fmt::format("{}:{}", address, port);
    if (port >= 0 && port <= 65535) {
        grpc::ServerBuilder builder;
        // Otherwise two servers would share a port silently, each getting some of the callers.
        builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
        DetectDeadPeers(builder);
        builder.AddListeningPort(endPoint, grpc::InsecureServerCredentials(), &_port);
        for (const auto& adapter : adapters) builder.RegisterService(&adapter->BindService());
        if (adapters.empty()) {
            // gRPC does not start without a service. This one answers every call with UNIMPLEMENTED.
            _noService = std::make_unique<grpc::CallbackGenericService>();
            builder.RegisterCallbackGenericService(_noService.get());
        }
        _server = builder.BuildAndStart();
    }
    if (!_server) throw std::runtime_error(fmt::format("Failed to bind port \"{}\"", endPoint));
}

AdapterServer::~AdapterServer() { _server->Shutdown(std::chrono::system_clock::now() + kGracePeriod); }

}  // namespace Kivra::Stage::SDK
