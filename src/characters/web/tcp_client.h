#pragma once

#include <cstddef>
#include <span>
#include <stop_token>

#include "host/discovery/socket_calls.h"

namespace Kivra::Stage::SDK::WebServers {

/// One outgoing TCP connection for live data, used by one thread. What is written leaves at once, and little is queued
/// behind a slow reader. A peer that takes nothing for ten seconds counts as gone.
///
/// Socket errors are thrown as std::system_error. A stop request ends every wait at once, with the answer false.
class TcpClient {
public:
    TcpClient();

    /// Once. Throws std::out_of_range for a port outside 0 to 65535.
    bool Connect(const IPEndPoint& endPoint, const std::stop_token& stop);
    bool Write(std::span<const std::byte> bytes, const std::stop_token& stop);

private:
    bool WaitUntilWritable(const std::stop_token& stop) const;

    SocketCalls::Descriptor _socket;
};

}  // namespace Kivra::Stage::SDK::WebServers
