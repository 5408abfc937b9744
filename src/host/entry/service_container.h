#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "host/dispatch/stage_thread.h"
#include "host/dispatch/worker.h"
#include "host/entry/own_entry.h"
#include "host/registry/device_calibration.h"
#include "host/registry/registry_view.h"
#include "host/serving/adapter_server.h"
#include "host/vision/object_detection_client.h"
#include "host/vision/skeleton_client.h"

namespace Kivra::Stage::SDK {

/// The service host, which makes this device a component of the installation. It serves its adapters on one port, and
/// stays registered through endless cycles: find Bralt, follow the registry, register, and when the registration ends
/// forget everything and begin again. It owns the clients of the vision server.
///
/// It can be shut down and started again any number of times. Any thread may use it.
class ServiceContainer final {
public:
    /// Nothing listens or connects before Start. Without `host` the address of the outgoing route is taken, which
    /// throws when there is none; without `port`, the configured one. With no dispatcher in the process it makes its
    /// own.
    ServiceContainer(std::string deviceId, std::string deviceName, Adapters adapters,
                     std::optional<IPAddress> host = {}, std::optional<int> port = {});
    /// Shuts down a running host, and on the main thread keeps draining meanwhile.
    ~ServiceContainer();

    /// Serves, and begins to connect. Only warns when running. Throws when the port cannot be bound. While a shutdown
    /// is under way it waits for that, so the main thread must not call it then.
    void Start();
    /// Ends the cycles, the vision server's streams and the running calls, which get a second. The main thread must
    /// keep draining until the task has ended. It never faults.
    Task<> ShutdownAsync();
    Task<> Shutdown() { return ShutdownAsync(); }

    /// From the moment Bralt is found, before the registration, until the next cycle or a shutdown.
    bool IsConnected() const { return _isConnected; }
    int ConnectionAttempts() const;

    const std::string& DeviceId() const { return _deviceId; }
    const std::string& DeviceName() const { return _deviceName; }
    const IPEndPoint& EndPoint() const { return _endPoint; }

    void SetLogRequests(bool value);
    /// These two reach Bralt with the next keep-alive answer.
    void SetPlatformType(PlatformType platform) { _ownEntry.SetPlatform(platform); }
    void SetBatteryLevel(float level) { _ownEntry.SetBatteryLevel(level); }

    /// The name or address of a fixed Bralt; empty means discovery. It counts from the next cycle, as do the two below.
    std::string DedicatedServerAddress() const;
    void SetDedicatedServerAddress(std::string address);
    /// 0 or less means the configured port.
    std::atomic<int> DiscoveryPort = 0;
    /// Registers the device as a game server.
    std::atomic<bool> IsDedicatedGameServer = false;

    ISkeletonProvider& SkeletonProvider() { return _skeletonClient; }
    SDK::ObjectDetectionClient& ObjectDetectionClient() { return _objectDetectionClient; }

    /// Snapshots of the registry.
    std::vector<GRPC::Bralt::ComponentDescriptor> ConnectedComponents() const {
        return _registry.ConnectedComponents();
    }
    std::vector<std::shared_ptr<Clients::Device>> Devices() const { return _registry.Devices(); }
    /// Null unless that endpoint is announced.
    std::shared_ptr<CameraFeedClient> GetCameraFeedClient(const std::string& address, int port) const {
        return _registry.GetCameraFeedClient(address, port);
    }
    /// Raised off the main thread.
    Engine::Event<>& OnRegistrationChanged() { return _registry.OnRegistrationChanged; }

    /// Without an argument, of this device.
    void StartDeviceCaibration() { StartDeviceCaibration(OwnDeviceInfo()); }
    void StopDeviceCaibration() { StopDeviceCaibration(OwnDeviceInfo()); }
    void StartDeviceCaibration(const GRPC::Velmo::DeviceInfo& device) { _calibration.StartDeviceCaibration(device); }
    void StopDeviceCaibration(const GRPC::Velmo::DeviceInfo& device) { _calibration.StopDeviceCaibration(device); }
    double CalibrationProgress() const { return _calibration.CalibrationProgress(); }

private:
    using RegistrationClient = ::Bralt::Core::RegistrationClient;

    void StartServices();
    void Stop();
    GRPC::Velmo::DeviceInfo OwnDeviceInfo() const;

    // In service_container_cycle.cpp; they run on the connect loop's thread.
    void StartConnectToBraltLoop();
    void ConnectToBralt(const std::stop_token& stop);
    std::unique_ptr<RegistrationClient> DiscoverBralt(const std::stop_token& stop);
    std::unique_ptr<RegistrationClient> FindByBroadcast(const std::stop_token& stop);
    void InitSkeletonClient(RegistrationClient& client);
    void RegisterAndKeepAlive(RegistrationClient& client, const std::stop_token& stop);

    /// First, so that it is the last to go.
    const std::unique_ptr<StageThread> _ownDispatcher;
    const std::string _deviceId;
    const std::string _deviceName;
    const Adapters _adapters;
    const IPEndPoint _endPoint;
    OwnEntry _ownEntry;

    SkeletonClient _skeletonClient;
    SDK::ObjectDetectionClient _objectDetectionClient;
    RegistryView _registry;
    DeviceCalibration _calibration{_registry};

    mutable std::mutex _addressLock;
    std::string _dedicatedServerAddress;
    std::atomic<bool> _isConnected = false;

    /// Held through a start and through a shutdown.
    std::mutex _runLock;
    std::atomic<bool> _isRunning = false;
    std::optional<AdapterServer> _server;
    std::jthread _connectLoop;
    Worker _shutdowns;
};

}  // namespace Kivra::Stage::SDK
