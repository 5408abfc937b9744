#include "host/entry/service_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device_information.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "host/entry/host_network.h"
#include "host/entry/service_container.h"
#include "host/vision/skeleton_listener.h"

namespace Kivra::Stage::SDK {
namespace {

// Guards only the published pointer, which the static functions read from any thread. The
// manager's own _server is a second reference to the same host.
std::mutex serverLock;
std::shared_ptr<ServiceContainer> publishedServer;

// False without a host. The local reference keeps the host alive through the query, even if the
// manager lets go of it meanwhile.
bool IsConnectedTo(GRPC::Bralt::ComponentType type) {
    const auto server = ServiceManager::Server();
    return server && std::ranges::count(server->ConnectedComponents(), type, &ComponentDescriptor::type) > 0;
}

}  // namespace

void ServiceManager::Describe(Engine::Members& members) {
    members.Field("LogRequests", &ServiceManager::LogRequests);
    members.Field("MaxQueueSize", &ServiceManager::MaxQueueSize);
    members.Field("Platform", &ServiceManager::Platform);
    members.Field("BatteryLevel", &ServiceManager::BatteryLevel);
    members.Field("IsDedicatedGameServer", &ServiceManager::IsDedicatedGameServer);
    members.Field("DedicatedBraltAddress", &ServiceManager::DedicatedBraltAddress);
    members.Field("DiscoveryPort", &ServiceManager::DiscoveryPort);
    members.Field("UseRandomServicePort", &ServiceManager::UseRandomServicePort);
    members.Field("ServicePort", &ServiceManager::ServicePort);
    members.Field("RunBralt", &ServiceManager::RunBralt);
    members.Stored(&ServiceManager::MakeAdapters);
}

std::shared_ptr<ServiceContainer> ServiceManager::Server() {
    std::scoped_lock lock(serverLock);
    return publishedServer;
}

bool ServiceManager::IsConnected() {
    const auto server = Server();
    return server && server->IsConnected();
}

bool ServiceManager::IsVelmoConnected() { return IsConnectedTo(ComponentType::VelmoComponent); }
bool ServiceManager::IsCalibrationConnected() { return IsConnectedTo(ComponentType::VelmoCalibrationComponent); }

std::optional<ComponentDescriptor> ServiceManager::FindComponentByService(std::string_view serviceName) {
    const auto matches = FindComponentsByService(serviceName);
    // No host and no match both end here as no component; FindComponentsByService keeps them
    // apart, as no list and an empty list.
    if (!matches || matches->empty()) return std::nullopt;
    return matches->front();
}

std::optional<std::vector<ComponentDescriptor>> ServiceManager::FindComponentsByService(std::string_view serviceName) {
    const auto server = Server();
    if (!server) return std::nullopt;
    std::vector<ComponentDescriptor> components = server->ConnectedComponents();
    // Works on this call's own snapshot and keeps its order, so the front is the first match in
    // the registry's list.
    std::erase_if(components, [&](const ComponentDescriptor& component) {
        return std::count(component.services().begin(), component.services().end(), serviceName) == 0;
    });
    return components;
}

int ServiceManager::GetFreeTcpPort() { return FindFreeTcpPort(); }

/// Drains for a manager that gets no callbacks. A remote caller can deactivate any node, and the call that would
/// activate it again needs the main thread too.
class ServiceManager::StandIn final : public Engine::System {
public:
    explicit StandIn(Engine::Scene&) {}

    void FixedStep() override { Drain(&StageThreadImp::OnFixedStep); }
    void Update() override { Drain(&StageThreadImp::OnFrame); }
    void Draw() override { Drain(&StageThreadImp::OnLateFrame); }

    Engine::Ref<ServiceManager> Manager;

private:
    void Drain(void (StageThreadImp::*phase)()) {
        // Does nothing while the manager runs, because its own callbacks drain the same phases and
        // each would be drained twice a frame.
        if (Manager && !Manager->IsRunning()) (Manager->_dispatcher.*phase)();
    }
};

void ServiceManager::Awake() { GetScene().Use<StandIn>().Manager = this; }

void ServiceManager::Start() {
    try {
        Engine::ThisDevice()->SetScreenMaySleep(false);
        // Must precede StartHost, which hands Platform on to the host.
        Platform = GetSystemPlatformType(Platform);
        StageThread::SetMaxQueueSize(MaxQueueSize);
        StartHost();
        OnStarted.Raise();
    } catch (const std::exception& failure) {
        Engine::Log::Error(fmt::format("Failed in ServiceManager.Start. Error: {}", failure.what()));
    }
}

void ServiceManager::StartHost() {
    const Engine::DeviceDescription device = Engine::ThisDevice()->Description();
    // A device without an id gets a new random one at each start, so that two such devices do not
    // share "n/a".
    const std::string deviceId = device.UniqueId == "n/a" ? Engine::Random::Guid() : device.UniqueId;
    const int port = UseRandomServicePort ? GetFreeTcpPort() : ServicePort;
    Engine::Log::Info(fmt::format("ServiceManager starting services on port: {}", port));

    // An empty std::function throws when called, hence the test; the host then serves no adapters.
    _server = std::make_shared<ServiceContainer>(deviceId, device.Name, MakeAdapters ? MakeAdapters() : Adapters(),
                                                 std::nullopt, port);
    {
        std::scoped_lock lock(serverLock);
        publishedServer = _server;
    }
    // From here to the subscription everything is set before the host starts, because its first
    // cycle may read the settings at once on another thread.
    _server->SetDedicatedServerAddress(DedicatedBraltAddress);
    _server->DiscoveryPort = DiscoveryPort;
    _server->IsDedicatedGameServer = IsDedicatedGameServer;
    _server->SkeletonProvider().Register(GetScene().FindComponent<ISkeletonListener>(Engine::Search::IncludeInactive));
    _server->SetLogRequests(LogRequests);
    _server->SetPlatformType(Platform);
    _registrationChanges = _server->OnRegistrationChanged().Subscribe([this] { OnRegistrationChanged.Raise(); });
    _server->Start();
}

void ServiceManager::Update() {
    // Comes before the shutdown test, so that queued work is still drained after a shutdown.
    _dispatcher.OnFrame();
    if (_isShutDown) return;
    if (_server) {
        _server->DiscoveryPort = DiscoveryPort;
        // Zero is a level of its own: 0.5 and 0 are passed on as they are, while -1 asks the
        // device.
        _server->SetBatteryLevel(BatteryLevel >= 0 ? BatteryLevel : Engine::ThisDevice()->BatteryLevel());
    }
    _bralt.Follow(RunBralt);
}

void ServiceManager::OnPause(bool paused) {
    if (!_server) return;
    Engine::Log::Info(paused ? "OnHoldChange Pause" : "OnHoldChange Resume");
    // Waiting here on the main thread would block the draining that the shutdown depends on, so
    // the wait is left to the chain. A resume posted after a pause starts only when that shutdown
    // has ended.
    _pauseChain.Post([this, paused] {
        // Tested when the step runs, not when it is posted, as ShutDown may have begun in between.
        if (_isShutDown) return;
        Engine::RunGuarded([&] { paused ? _server->Shutdown().Wait() : _server->Start(); });
    });
}

void ServiceManager::ShutDown() {
    // Quitting and destruction both lead here; the exchange lets only the first call through.
    if (_isShutDown.exchange(true)) return;
    // Begun before the host's shutdown and awaited after it, so that the two can overlap.
    const Task<> braltStopped = _bralt.StopBralt();
    Engine::Log::Info("Shutdown of Kivra.StageSDK services...");
    // As the chain's last step, so that it follows the one under way. Those still waiting are skipped.
    StageThread::WaitFor(_pauseChain.Post([this] { return _server ? _server->ShutdownAsync() : CompletedTask(); }));
    StageThread::WaitFor(braltStopped);
    _bralt.Follow(false);
    Engine::Log::Info("Shutdown of Kivra.StageSDK services completed successfully.");

    _registrationChanges.Cancel();
    // Declared before the lock, so it is released after it: if this is the last reference, the
    // host's destructor runs without serverLock held.
    const std::shared_ptr<ServiceContainer> server = std::move(_server);
    std::scoped_lock lock(serverLock);
    // Another manager may have published its own host since, and that one must stay.
    if (publishedServer == server) publishedServer = nullptr;
}

}  // namespace Kivra::Stage::SDK
