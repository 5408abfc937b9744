#include "support/peers/peer_server.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "host/discovery/network_utils.h"

namespace Kivra::Testing {

PeerServer::PeerServer(int port, std::vector<std::shared_ptr<grpc::Service>> services)
    : _services(std::move(services)) {
    grpc::ServerBuilder builder;
    builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
    builder.AddListeningPort(FormatEndPoint("0.0.0.0", port), grpc::InsecureServerCredentials(), &_port);
    for (const auto& service : _services) builder.RegisterService(service.get());
    _server = builder.BuildAndStart();
    if (!_server) throw std::runtime_error("The port of a test peer is taken.");
}

PeerServer::~PeerServer() { _server->Shutdown(std::chrono::system_clock::now()); }

}  // namespace Kivra::Testing
