#include "host/entry/service_container.h"

#include <fmt/format.h>

#include "host/discovery/config.h"
#include "host/discovery/discovery_client.h"
#include "host/dispatch/stage_thread_impl.h"

namespace Kivra::Stage::SDK {

ServiceContainer::ServiceContainer(std::string deviceId, std::string deviceName, Adapters adapters,
                                   std::optional<IPAddress> host, std::optional<int> port)
    : _ownDispatcher(StageThread::Instance() ? nullptr : std::make_unique<StageThreadImpl>()),
      _deviceId(std::move(deviceId)),
      _deviceName(std::move(deviceName)),
      _adapters(std::move(adapters)),
      _endPoint{host ? *host : NetworkUtils::GetLocalIPAddress(),
                port.value_or(Discovery::ConfigLoader::Instance().Discovery.StageSDKPort)},
      _ownEntry(_deviceId, _deviceName, _endPoint),
      _registry(_deviceId, _skeletonClient, _objectDetectionClient) {}

ServiceContainer::~ServiceContainer() {
    StageThread::WaitFor(_shutdowns.Post([this] {
        if (_isRunning) Stop();
    }));
    // What the last streams have posted may still use their adapters.
    StageThread::WaitFor(_shutdowns.Post([] { return StageThread::Invoke([] {}); }));
}

void ServiceContainer::Start() {
    std::scoped_lock lock(_runLock);
    if (_isRunning)
        return StageThread::Log().Warning("ServiceContainer: Cannot start service. Service is already running.");
    StartServices();
    _isRunning = true;
    StartConnectToBraltLoop();
}

void ServiceContainer::StartServices() {
    ILog& log = StageThread::Log();
    log.Info(fmt::format("ServiceContainer is starting services on {}.", _endPoint.ToString()));
    log.Info("ServiceContainer before calling grpc.server start.");
    _server.emplace(_adapters, _endPoint.Address.ToString(), _endPoint.Port);
    log.Info("ServiceContainer services started.");
}

Task<> ServiceContainer::ShutdownAsync() {
    return _shutdowns.Post([this] {
        try {
            Stop();
        } catch (const std::exception& failure) {
            StageThread::Log().Error(
                fmt::format("Failed in ShutdownAsync. Error: {}. at ServiceContainer.Stop", failure.what()));
        }
    });
}

void ServiceContainer::Stop() {
    std::scoped_lock lock(_runLock);
    if (!_isRunning) return StageThread::Log().Warning("Cannot stop service. Service is not running.");

    // The loop is joined first, so that no late registry event connects a client again.
    _connectLoop = {};
    _skeletonClient.Dispose();
    _objectDetectionClient.Dispose();
    _registry.DisconnectCameraFeeds();
    _server.reset();

    _isRunning = false;
    _isConnected = false;
    StageThread::Log().Info("ServiceContainer.ShutdownAsync successfully completed.");
}

GRPC::Velmo::DeviceInfo ServiceContainer::OwnDeviceInfo() const {
    GRPC::Velmo::DeviceInfo device;
    device.set_ipaddress(_endPoint.Address.ToString());
    device.set_name(_deviceName);
    return device;
}

int ServiceContainer::ConnectionAttempts() const { return Discovery::DiscoveryClient::ConnectionAttempts(); }

void ServiceContainer::SetLogRequests(bool value) {
    for (const auto& adapter : _adapters) adapter->SetLogRequests(value);
}

std::string ServiceContainer::DedicatedServerAddress() const {
    std::scoped_lock lock(_addressLock);
    return _dedicatedServerAddress;
}

void ServiceContainer::SetDedicatedServerAddress(std::string address) {
    std::scoped_lock lock(_addressLock);
    _dedicatedServerAddress = std::move(address);
}

}  // namespace Kivra::Stage::SDK
