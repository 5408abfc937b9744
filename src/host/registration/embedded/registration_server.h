#pragma once

#include <memory>
#include <thread>

#include "host/registration/embedded/component_registration_service.h"

namespace Kivra::Discovery {

/// Serves a registry on all IPv4 addresses, from construction to Stop or destruction.
///
/// All calls share one thread that waits on the server's queue. The 100 ms in which a component must
/// answer leave no room for gRPC's callback threads, which nap for as long when they are idle.
class RegistrationServer {
public:
    /// Throws std::runtime_error when the port is taken. Port 0 lets the system choose.
    explicit RegistrationServer(int port);
    ~RegistrationServer();

    /// Cancels every call, and returns when the port is free.
    void Stop();

    int Port() const { return _port; }
    const ComponentRegistrationService& Service() const { return _service; }

private:
    struct Transport;

    int _port = 0;
    ComponentRegistrationService _service;
    std::unique_ptr<Transport> _transport;
    std::jthread _calls;
    std::jthread _keepAliveTimer;
};

namespace ComponentRegistrationFactory {

/// A registry on the configured registration port.
std::unique_ptr<RegistrationServer> CreateServer();

}  // namespace ComponentRegistrationFactory
}  // namespace Kivra::Discovery
