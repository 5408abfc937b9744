#pragma once

#include <chrono>
#include <stop_token>

#include "host/discovery/datagrams.h"
#include "host/discovery/network_utils.h"

/// The seeking side of discovery: broadcasts our version and waits for Bralt to name its
/// registration port. Every function blocks its caller, and returns at once on a stop request.
namespace Kivra::Discovery::DiscoveryClient {

/// The number of the attempt that Discover is making, from 0.
int ConnectionAttempts();

/// Repeats DiscoverOnce until somebody answers, and yields the announced registration endpoint.
/// Throws std::invalid_argument when the answer is no port number, as that of another version is.
DiscoveryResponse Discover(int port, const std::stop_token& stop, std::chrono::milliseconds timeout,
                           std::chrono::milliseconds retryInterval, int retryCount);

/// Asks the local subnet and then, without an answer, 255.255.255.255; each gets the whole time-out.
DiscoveryResponse DiscoverOnce(int port, const std::stop_token& stop, std::chrono::milliseconds timeout);

/// One request from a new socket; the first datagram that comes back wins. Throws when it cannot send.
DiscoveryResponse SendToBroadcast(int port, IPAddress broadcastAddress, const std::stop_token& stop,
                                  std::chrono::milliseconds timeout);

}  // namespace Kivra::Discovery::DiscoveryClient
