#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "host/discovery/network_utils.h"
#include "host/discovery/udp_client.h"

namespace Kivra::Discovery {

/// The outcome of one receive or of a whole discovery.
struct DiscoveryResponse {
    bool Success = false;
    /// The received text, or what went wrong.
    std::string Message;
    /// The sender; after a whole discovery, the registration endpoint that it announced.
    std::optional<IPEndPoint> RemoteEndPoint;

    std::string ToString() const;
};

/// Sends the text as one datagram and says so on standard output. Returns the number of bytes sent.
std::size_t Send(UdpClient& client, std::string_view text, const IPEndPoint& endPoint, std::string_view sender);

/// Waits for one datagram and reads it as UTF-8, with U+FFFD for what is not. A time-out, a stop
/// request and a socket error all come back as a failed response.
DiscoveryResponse ReceiveString(UdpClient& client, const std::stop_token& stop,
                                std::optional<std::chrono::milliseconds> timeout = {});

}  // namespace Kivra::Discovery
