#include "host/registry/registry_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "host/dispatch/stage_thread.h"
#include "host/registration/component_descriptor_extensions.h"
#include "host/registry/device.h"
#include "host/vision/object_detection_client.h"
#include "host/vision/skeleton_client.h"

namespace Kivra::Stage::SDK {
namespace {

using ::Bralt::Core::ComponentListEventArgs;
using Change = GRPC::Bralt::ComponentChangedType;
using Type = GRPC::Bralt::ComponentType;

bool IsAddition(Change change) { return change == Change::ComponentCurrentState || change == Change::ComponentAdded; }

void LogFailure(std::string_view message) {
    StageThread::Log().Error(
        fmt::format("Failed in ServiceContainer.OnRegistratedComponentsChanged. Error: {}", message));
}

}  // namespace

RegistryView::RegistryView(std::string ownId, SkeletonClient& skeletonClient,
                           ObjectDetectionClient& objectDetectionClient)
    : _ownId(std::move(ownId)), _skeletonClient(skeletonClient), _objectDetectionClient(objectDetectionClient) {}

void RegistryView::SetDedicatedAddress(std::optional<std::string> resolvedAddress) {
    const std::scoped_lock lock(_registryLock);
    _dedicatedAddress = std::move(resolvedAddress);
}

void RegistryView::OnRegistratedComponentsChanged(ComponentListEventArgs e) {
    try {
        UpdateConnectedComponents(e);
        for (const Entry& entry : e.ComponentList) {
            if (IsAddition(e.Type)) OnRegistratedComponentsAdded(entry);
            if (e.Type == Change::ComponentRemoved) OnRegistratedComponentsRemoved(entry);
        }
        OnRegistrationChanged.Raise();
    } catch (const std::exception& error) {
        LogFailure(error.what());
    }
}

void RegistryView::ClearAllComponents() {
    {
        const std::scoped_lock lock(_registryLock);
        _devices.clear();
        _connectedComponents.clear();
    }
    _cameraFeeds.ReleaseAll();
    OnRegistrationChanged.Raise();
}

std::vector<GRPC::Bralt::ComponentDescriptor> RegistryView::ConnectedComponents() const {
    const std::scoped_lock lock(_registryLock);
    return _connectedComponents;
}

std::vector<std::shared_ptr<Clients::Device>> RegistryView::Devices() const {
    const std::scoped_lock lock(_registryLock);
    return _devices;
}

void RegistryView::UpdateConnectedComponents(ComponentListEventArgs& e) {
    const std::scoped_lock lock(_registryLock);
    for (Entry& entry : e.ComponentList) {
        if (_dedicatedAddress) entry.set_ip(*_dedicatedAddress);
        if (IsAddition(e.Type)) _connectedComponents.push_back(entry);
        if (e.Type != Change::ComponentRemoved) continue;

        // Not by every field: a component leaves with another battery level than it came with.
        const auto known =
            std::ranges::find(_connectedComponents, Discovery::GetUniqueId(entry), Discovery::GetUniqueId);
        if (known != _connectedComponents.end()) {
            _connectedComponents.erase(known);
        } else {
            LogFailure("trying to remove none-existing component: " + Discovery::ToShortString(entry));
        }
    }
}

void RegistryView::OnRegistratedComponentsAdded(const Entry& entry) {
    if (entry.type() == Type::LumoComponent || entry.type() == Type::DeviceComponent) {
        auto device = std::make_shared<Clients::Device>(entry.id() == _ownId, entry);
        const std::scoped_lock lock(_registryLock);
        _devices.push_back(std::move(device));
    } else if (entry.type() == Type::VelmoCameraComponent) {
        OnVelmoCameraComponenetAdded(entry);
    } else if (entry.type() == Type::VelmoComponent) {
        OnVelmoComponentAdded(entry);
    }
}

void RegistryView::OnRegistratedComponentsRemoved(const Entry& entry) {
    if (entry.type() == Type::LumoComponent || entry.type() == Type::DeviceComponent) {
        RemoveDevice(entry);
    } else if (entry.type() == Type::VelmoCameraComponent) {
        OnVelmoCameraComponentRemoved(entry);
    } else if (entry.type() == Type::VelmoComponent) {
        OnVelmoComponentRemoved(entry);
    }
}

void RegistryView::OnVelmoComponentAdded(const Entry& entry) {
    const std::string found = fmt::format("ServiceContainer found velmo on {}:{}.", entry.ip(), entry.port());
    StageThread::Log().Info(found + " Registration client is " + (_skeletonClient.IsConnected() ? "On" : "Off"));
    _skeletonClient.Connect(entry.ip(), entry.port());
    StageThread::Log().Info(found + " Object detection client");
    _objectDetectionClient.Connect(entry.ip(), entry.port());
    OnVelmoCameraComponenetAdded(entry);
}

// A server that restarts quickly is announced before Bralt has missed its former self. The late removal
// must then leave alone what now serves the successor, here and for the cameras.
void RegistryView::OnVelmoComponentRemoved(const Entry& entry) {
    if (!IsAnnounced(Type::VelmoComponent, _objectDetectionClient.Ip(), _objectDetectionClient.Port())) {
        _objectDetectionClient.Disconnect();
    }
    OnVelmoCameraComponentRemoved(entry);
}

void RegistryView::OnVelmoCameraComponenetAdded(const Entry& entry) { _cameraFeeds.Add(entry.ip(), entry.port()); }

void RegistryView::OnVelmoCameraComponentRemoved(const Entry& entry) {
    if (!IsAnnounced(entry.type(), entry.ip(), entry.port())) _cameraFeeds.Remove(entry.ip(), entry.port());
}

void RegistryView::RemoveDevice(const Entry& entry) {
    const std::scoped_lock lock(_registryLock);
    const auto device = std::ranges::find(_devices, entry.id(), &Clients::Device::Id);
    if (device != _devices.end()) _devices.erase(device);
}

bool RegistryView::IsAnnounced(Type type, const std::string& ip, int port) const {
    const std::scoped_lock lock(_registryLock);
    return std::ranges::any_of(_connectedComponents, [&](const Entry& entry) {
        return entry.type() == type && entry.ip() == ip && entry.port() == port;
    });
}

}  // namespace Kivra::Stage::SDK
