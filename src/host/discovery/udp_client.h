#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "host/discovery/network_utils.h"
#include "host/discovery/socket_calls.h"

namespace Kivra::Discovery {

/// An IPv4 datagram socket that may broadcast, for use by one thread at a time. Socket errors are
/// thrown as std::system_error, a port outside 0 to 65535 as std::out_of_range.
class UdpClient {
public:
    struct Datagram {
        std::string Bytes;
        IPEndPoint Sender;
    };

    /// Binds the port on all local addresses; 0 lets the system choose one.
    explicit UdpClient(int port = 0);

    /// Selects the route to the endpoint. Nothing is sent.
    void Connect(const IPEndPoint& endPoint);
    IPEndPoint LocalEndPoint() const;

    std::size_t Send(std::string_view bytes, const IPEndPoint& endPoint);

    /// The next datagram, or none after the time-out or as soon as a stop is requested.
    std::optional<Datagram> Receive(const std::stop_token& stop, std::optional<std::chrono::milliseconds> timeout);

private:
    std::optional<Datagram> TryReceive();

    SocketCalls::Descriptor _socket;
};

}  // namespace Kivra::Discovery
