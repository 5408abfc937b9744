/*
 * Keeps the device registered with Bralt from a thread of its own, one cycle after another until a
 * stop is requested. A cycle gets a registration client, from a fixed address or by broadcast,
 * hooks the registry to its component list, then registers and blocks while the keep-alive lasts.
 * Afterwards the registry is emptied, so the next cycle begins with no components from the last.
 * The search, the keep-alive wait and the sleep between cycles all take the stop token.
 */
#include <fmt/format.h>

#include <chrono>

#include <stdexcept>

#include "host/discovery/config.h"
#include "host/dispatch/sleep.h"
#include "host/entry/host_network.h"
#include "host/entry/service_container.h"
#include "host/registration/bralt_util.h"
#include "protocol/json.h"

namespace Kivra::Stage::SDK {
namespace {

constexpr std::string_view kModule = "Kivra.Stage.SDK, Version=1.0.0.0";
/// Discovery paces itself, and so does a registration that finds nobody, but not one that is turned away at once.
constexpr std::chrono::milliseconds kShortestCycle(100);

ILog& Log() { return StageThread::Log(); }

const auto& Configured() { return Discovery::ConfigLoader::Instance().Discovery; }

}  // namespace

void ServiceContainer::StartConnectToBraltLoop() {
    // Assigning over a jthread that still runs asks it to stop and joins it, so two loops cannot
    // overlap.
    _connectLoop = std::jthread([this](const std::stop_token& stop) {
        try {
            while (!stop.stop_requested()) {
                // Taken before the cycle, so that its own length counts: after one of 30 ms there
                // are 70 ms left to sleep, after one of 5 s the difference is negative.
                const auto earliestNext = std::chrono::steady_clock::now() + kShortestCycle;
                ConnectToBralt(stop);
                Log().Info("Connection to Bralt lost, trying to reconnect!");
                _registry.ClearAllComponents();
                SleepFor(stop, earliestNext - std::chrono::steady_clock::now());
            }
            Log().Info("Connection to Bralt lost!");
        } catch (...) {
            // An exception that left the thread function would terminate the process. The try
            // encloses the whole loop, so a failure also ends the cycles.
            Log().Error(
                fmt::format("{} failed in ConnectToBralt. Error: {}", kModule, MessageOf(std::current_exception())));
        }
    });
}

void ServiceContainer::ConnectToBralt(const std::stop_token& stop) {
    // The client ends with the cycle, so none of its events can arrive after the registry has been cleared.
    const std::unique_ptr<RegistrationClient> client = DiscoverBralt(stop);
    // Must come before the client is used, because a cancelled search returns null.
    if (stop.stop_requested()) return;
    InitSkeletonClient(*client);
    if (stop.stop_requested()) return;
    RegisterAndKeepAlive(*client, stop);
}

auto ServiceContainer::DiscoverBralt(const std::stop_token& stop) -> std::unique_ptr<RegistrationClient> {
    _isConnected = false;
    std::unique_ptr<RegistrationClient> client;
    if (const std::string name = DedicatedServerAddress(); name.empty()) {
        // The setting can change between cycles, so an address left from an earlier one is
        // removed.
        _registry.SetDedicatedAddress(std::nullopt);
        client = FindByBroadcast(stop);
    } else if (const std::optional<IPAddress> address = ResolveAddress(name, stop)) {
        _registry.SetDedicatedAddress(address->ToString());
        client = std::make_unique<RegistrationClient>(IPEndPoint{*address, Configured().RegistrationPort});
    }
    if (!client) return nullptr;

    client->OverrideWriteLine = [](std::string_view line) { Log().Info(line); };
    _isConnected = true;
    return client;
}

auto ServiceContainer::FindByBroadcast(const std::stop_token& stop) -> std::unique_ptr<RegistrationClient> {
    // Read once, so that the test and the use see the same value when another thread writes it.
    const int setting = DiscoveryPort;
    const int port = setting > 0 ? setting : Configured().DiscoveryPort.load();
    Log().Info(fmt::format("ServiceContainer is discovering Bralt at discovery port: {}.", port));

    auto client = Discovery::BraltUtil::TryGetRegistrationService(port, stop);
    // Tested before the missing client, so that a cancelled search returns quietly and does not
    // throw.
    if (stop.stop_requested()) {
        Log().Warning("TryGetRegistrationService was cancelled.");
        return nullptr;
    }
    if (!client) {
        Log().Error("TryGetRegistrationService did not succeed. Cannot start service.");
        throw std::runtime_error("There is no registration client.");
    }
    Log().Info(fmt::format("ServiceContainer Bralt discovered on {}.", client->EndPoint()));
    return client;
}

void ServiceContainer::InitSkeletonClient(RegistrationClient& client) {
    Log().Info("ServiceContainer initializing skeleton client...");
    // Subscribed before Register is called, so that the changes a registration brings find their
    // handler.
    client.AddComponentListChanged([this](const auto& change) { _registry.OnRegistratedComponentsChanged(change); });
    Log().Info("ServiceContainer initializing skeleton client completed successfully.");
}

void ServiceContainer::RegisterAndKeepAlive(RegistrationClient& client, const std::stop_token& stop) {
    using GRPC::Bralt::ComponentType;
    Log().Info(fmt::format("ServiceContainer registering component: {}.", ToJson(_ownEntry.Get())));
    _ownEntry.SetType(IsDedicatedGameServer ? ComponentType::LumoComponent : ComponentType::DeviceComponent);
    // The callback copies the entry anew at each call, which is how a later platform or battery
    // level gets through.
    const Task<> keepAlive = client.Register([this] { return std::vector{_ownEntry.Get()}; });
    Log().Info("ServiceContainer registration completed.");

    keepAlive.Wait(stop);
    client.Shutdown();
}

}  // namespace Kivra::Stage::SDK
