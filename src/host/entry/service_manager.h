#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "host/dispatch/worker.h"
#include "host/entry/bralt_switch.h"
#include "host/entry/stage_thread_imp.h"
#include "host/platform/platform_type.h"
#include "host/scene/singleton.h"
#include "host/serving/i_adapter.h"

namespace Kivra {
class ComponentDescriptor;
}

namespace Kivra::Stage::SDK {

class ServiceContainer;

/// The component that makes a scene a networked device. It owns the dispatcher and drains it in every phase of the
/// frame, starts the service host with the scene, shuts it down and starts it again as the application pauses and
/// resumes, and runs the embedded Bralt on request. The host is not started unless the scene has an ISkeletonListener.
///
/// The draining goes on while it is disabled or its node is inactive. Quitting or destroying it waits for the host's
/// shutdown, which takes up to a second while streams are open.
class ServiceManager final : public Singleton<ServiceManager>, public IPlatformSource {
public:
    static void Describe(Engine::Members& members);

    // The settings are read at the start, but for the three that say otherwise.

    /// Every served call writes its request to the log.
    bool LogRequests = false;
    /// Skeleton frames are dropped while the dispatcher holds this much work.
    int MaxQueueSize = 100;
    /// PC by default. The start replaces it by what the device really is.
    PlatformType Platform{};
    /// Announced to the registry; negative means the device's own level. Read every frame.
    float BatteryLevel = 0;
    bool IsDedicatedGameServer = false;
    /// The name or address of Bralt; empty means discovery.
    std::string DedicatedBraltAddress;
    /// Read every frame.
    int DiscoveryPort = 1500;
    bool UseRandomServicePort = true;
    int ServicePort = 1502;
    /// Makes this device Bralt. Read every frame.
    bool RunBralt = false;

    /// Given by the scene, because the host does not know the services above it. Called once, at the start.
    std::function<Adapters()> MakeAdapters;

    /// At the end of a successful start, on the main thread.
    Engine::Event<> OnStarted;
    /// After every change of the registry, off the main thread.
    Engine::Event<> OnRegistrationChanged;

    // Any thread may call the static functions.

    /// Null before the start and after the destruction. A paused host stays.
    static std::shared_ptr<ServiceContainer> Server();
    /// Bralt has been found.
    static bool IsConnected();
    static bool IsVelmoConnected();
    static bool IsCalibrationConnected();
    /// The first connected component that lists the service.
    static std::optional<ComponentDescriptor> FindComponentByService(std::string_view serviceName);
    /// All of them; no list without a host.
    static std::optional<std::vector<ComponentDescriptor>> FindComponentsByService(std::string_view serviceName);
    static int GetFreeTcpPort();

    /// Shut the host down and start it, as a pause and a resume do: in order, and without holding the frame up.
    void Disconnect() { OnPause(true); }
    void Reconnect() { OnPause(false); }

    PlatformType GetPlatform() const override { return Platform; }

private:
    class StandIn;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override { _dispatcher.OnFixedStep(); }
    void Update() override;
    void LateUpdate() override { _dispatcher.OnLateFrame(); }
    void OnPause(bool paused) override;
    void OnQuit() override { ShutDown(); }
    void OnDestroy() override { ShutDown(); }

    void StartHost();
    void ShutDown();

    StageThreadImp _dispatcher;
    std::shared_ptr<ServiceContainer> _server;
    Engine::Subscription _registrationChanges;
    BraltSwitch _bralt;
    std::atomic<bool> _isShutDown = false;
    Worker _pauseChain;
};

}  // namespace Kivra::Stage::SDK
