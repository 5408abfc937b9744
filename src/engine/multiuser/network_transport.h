#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Kivra::Engine {

/// Where the NetworkManager on the same node listens or connects. A change takes effect at its next start.
class NetworkTransport final : public Component {
public:
    static void Describe(Members& members);

    /// The server's IPv4 address.
    std::string ConnectAddress = "127.0.0.1";
    int ConnectPort = 1511;
    int ListenPort = 1511;
    /// Seconds of real time, at least 1, after which a silent peer is dropped and an attempt to connect is given up.
    float Timeout = 8;
};

}  // namespace Kivra::Engine
