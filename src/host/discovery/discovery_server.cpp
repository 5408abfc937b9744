#include "host/discovery/discovery_server.h"
#include "host/dispatch/sleep.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/text.h"
#include "host/discovery/console.h"
#include "host/discovery/datagrams.h"
#include "host/discovery/discovery_client.h"

namespace Kivra::Discovery {
namespace {

constexpr std::chrono::milliseconds kProbeTimeout{2000};
/// Every request costs the main thread two log lines, so a flood is left to overflow in the socket's buffer.
constexpr std::chrono::milliseconds kPauseAfterAnswer{1};
constexpr const char* kOtherDiscovery =
    "Another discovery process is alive on the LAN. Cannot start discovery process. "
    "Make sure to close the other process before starting another one.";

struct Responder {
    void Listen(const std::stop_token& stop) const {
        Console::WriteLine(fmt::format("Starting discovery server on port {}", Client->LocalEndPoint().Port));
        while (!stop.stop_requested()) {
            if (const auto request = ReceiveString(*Client, stop); request.Success) {
                Answer(request);
                Stage::SDK::SleepFor(stop, kPauseAfterAnswer);
            } else if (!stop.stop_requested()) {
                Console::WriteLine("Failed in receving string from discovery server. Error: " + request.Message);
            }
        }
    }

    void Answer(const DiscoveryResponse& request) const {
        const bool matches = request.Message == Version;
        Console::WriteLine(
            fmt::format("DiscoveryServer received: {}. Version matches: {}", request.Message, Engine::ToText(matches)));
        const std::string answer = matches
                                       ? std::to_string(RegistrationPort)
                                       : fmt::format("Version mismatch. Server version is: {}. Client version is: {}",
                                                     Version, request.Message);
        try {
            Send(*Client, answer, *request.RemoteEndPoint, "DiscoveryServer");
        } catch (const std::exception& error) {
            // A request too long to quote or a link that is down must not cost the LAN its responder.
            Console::WriteLine(fmt::format("Failed in Listen to incoming discovery messages. Error: {}", error.what()));
        }
    }

    std::unique_ptr<UdpClient> Client;
    std::string Version;
    int RegistrationPort;
};

}  // namespace

void DiscoveryServer::Start(const Config::DiscoveryConfig& config, bool isExitUponOtherDiscovery) {
    const int port = config.DiscoveryPort;
    CheckForOtherDiscovery(port, isExitUponOtherDiscovery, _stop.get_token());

    const std::scoped_lock lock(_mutex);
    if (_stop.stop_requested()) return;
    Responder responder{std::make_unique<UdpClient>(port), config.Version, config.RegistrationPort};
    _listener = std::jthread([owned = std::move(responder), stop = _stop.get_token()] { owned.Listen(stop); });
}

void DiscoveryServer::Stop() {
    _stop.request_stop();
    const std::scoped_lock lock(_mutex);
    if (_listener.joinable()) _listener.join();
}

void DiscoveryServer::CheckForOtherDiscovery(int port, bool isExitUponOtherDiscovery, const std::stop_token& stop) {
    if (!DiscoveryClient::DiscoverOnce(port, stop, kProbeTimeout).Success) return;
    if (!isExitUponOtherDiscovery) throw std::runtime_error(kOtherDiscovery);

    // Standard output may be queued for a frame that will never come, so the reason is written twice.
    // Other threads are still running, which rules out the static destructors of an ordinary exit.
    Console::WriteLine(kOtherDiscovery);
    Console::WriteErrorLine(kOtherDiscovery);
    std::_Exit(1);
}

}  // namespace Kivra::Discovery
