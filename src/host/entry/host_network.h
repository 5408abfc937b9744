#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "host/discovery/network_utils.h"

// What the service host asks the operating system about the network.
namespace Kivra::Stage::SDK {

/// The first hardware address among the network interfaces, in upper-case hexadecimal; empty when none has one. Logs
/// that of each interface.
std::string GetMacAddress();

/// The first IPv4 address of a name or a dotted address. Throws when it has none. Nothing after a stop request, which
/// need not wait for a name server that does not answer.
std::optional<IPAddress> ResolveAddress(const std::string& name, const std::stop_token& stop);

/// A TCP port that the system has just given out on the loopback, and that is free again.
int FindFreeTcpPort();

}  // namespace Kivra::Stage::SDK
