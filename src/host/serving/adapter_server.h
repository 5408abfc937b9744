#pragma once

#include <memory>
#include <string>

#include "host/serving/i_adapter.h"

namespace grpc {
class CallbackGenericService;
class Server;
}  // namespace grpc

namespace Kivra::Stage::SDK {

/// One insecure gRPC server over a set of adapters, which must outlive it. A caller whose machine vanishes is noticed
/// within seconds, and its calls are cancelled.
class AdapterServer {
public:
    /// Serves at once; port 0 takes a free one. Throws when the port is taken or the address is not this machine's.
    AdapterServer(const Adapters& adapters, const std::string& address, int port);

    /// Gives running calls a second, cancels them, and waits until they have ended. Posted work must still run for
    /// that, so destroy the server on another thread while the main thread drains, or with no call open.
    ~AdapterServer();

    int Port() const { return _port; }

private:
    int _port = 0;
    std::unique_ptr<grpc::CallbackGenericService> _noService;
    std::unique_ptr<grpc::Server> _server;
};

}  // namespace Kivra::Stage::SDK
