#pragma once

#include <grpcpp/grpcpp.h>

#include <memory>
#include <vector>

namespace Kivra::Testing {

/// A gRPC server with default settings on all addresses. Destroying it breaks the open calls, which the
/// clients see as UNAVAILABLE, just as when a process is killed.
class PeerServer {
public:
    /// Port 0 lets the system choose.
    PeerServer(int port, std::vector<std::shared_ptr<grpc::Service>> services);
    ~PeerServer();

    int Port() const { return _port; }

private:
    int _port = 0;
    std::vector<std::shared_ptr<grpc::Service>> _services;
    std::unique_ptr<grpc::Server> _server;
};

}  // namespace Kivra::Testing
