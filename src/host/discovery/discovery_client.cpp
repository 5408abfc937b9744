#include "host/discovery/discovery_client.h"

#include <fmt/format.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/core/text.h"
#include "host/discovery/config.h"
#include "host/discovery/console.h"
#include "host/dispatch/sleep.h"

namespace Kivra::Discovery::DiscoveryClient {
namespace {

std::atomic<int> connectionAttempts = 0;

int ParsePort(const std::string& answer) {
    const int port = Engine::ParseInt(answer).value_or(0);
    if (port < 1 || port > 65535) {
        throw std::invalid_argument(fmt::format("The discovery answer is not a port number: {}", answer));
    }
    return port;
}

template <typename Broadcast>
DiscoveryResponse Guarded(std::string_view what, Broadcast broadcast) {
    try {
        return broadcast();
    } catch (const std::exception& error) {
        Console::WriteLine(fmt::format("Failed in {} DiscoveryClient.DiscoverOnce. Error: {}", what, error.what()));
        return {.Message = error.what()};
    }
}

}  // namespace

int ConnectionAttempts() { return connectionAttempts; }

DiscoveryResponse Discover(int port, const std::stop_token& stop, std::chrono::milliseconds timeout,
                           std::chrono::milliseconds retryInterval, int retryCount) {
    for (int attempt = 0; attempt < retryCount && !stop.stop_requested(); ++attempt) {
        connectionAttempts = attempt;
        if (auto response = DiscoverOnce(port, stop, timeout); response.Success) {
            response.RemoteEndPoint->Port = ParsePort(response.Message);
            return response;
        }
        Stage::SDK::SleepFor(stop, retryInterval);
    }
    return {.Message = "Failed to discovery"};
}

DiscoveryResponse DiscoverOnce(int port, const std::stop_token& stop, std::chrono::milliseconds timeout) {
    auto response = Guarded("broadcast within the subnet", [&] {
        const IPAddress subnet = NetworkUtils::GetBroadcastAddress(NetworkUtils::GetLocalIPAddress());
        return SendToBroadcast(port, subnet, stop, timeout);
    });
    if (response.Success || stop.stop_requested()) return response;
    return Guarded("general broadcast", [&] { return SendToBroadcast(port, IPAddress::Broadcast(), stop, timeout); });
}

DiscoveryResponse SendToBroadcast(int port, IPAddress broadcastAddress, const std::stop_token& stop,
                                  std::chrono::milliseconds timeout) {
    UdpClient client;
    Send(client, ConfigLoader::Instance().Discovery.Version, {broadcastAddress, port}, "DiscoveryClient");
    auto response = ReceiveString(client, stop, timeout);
    Console::WriteLine(fmt::format("Client got response: {}", response.ToString()));
    return response;
}

}  // namespace Kivra::Discovery::DiscoveryClient
