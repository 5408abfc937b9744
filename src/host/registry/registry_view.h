#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "host/registration/registration_client.h"
#include "host/registry/camera_feed_table.h"
#include "protocol/bralt.h"

namespace Kivra::Stage::SDK {

class ObjectDetectionClient;
class SkeletonClient;

namespace Clients {
class Device;
}

/// What Bralt has announced, and the connections that follow from it: a Device for every headset and
/// game server, and for a vision server the skeleton, detection and camera clients. Any thread.
class RegistryView {
public:
    /// The entry whose id is `ownId` is the local device. Both clients must outlive the view.
    RegistryView(std::string ownId, SkeletonClient& skeletonClient, ObjectDetectionClient& objectDetectionClient);

    /// Behind a dedicated Bralt everybody is reached through its address, whatever they announce.
    void SetDedicatedAddress(std::optional<std::string> resolvedAddress);

    /// The listener of a RegistrationClient, one event at a time. It logs its failures and never throws.
    void OnRegistratedComponentsChanged(::Bralt::Core::ComponentListEventArgs e);

    /// Forgets everything when the connection to Bralt has ended. Running streams are left to run.
    void ClearAllComponents();

    /// For the host's shutdown: ends every camera stream.
    void DisconnectCameraFeeds() { _cameraFeeds.DisconnectAll(); }

    /// Snapshots, in the order of announcement.
    std::vector<GRPC::Bralt::ComponentDescriptor> ConnectedComponents() const;
    std::vector<std::shared_ptr<Clients::Device>> Devices() const;

    /// Null unless the endpoint is announced, with the address spelled as in its entry.
    std::shared_ptr<CameraFeedClient> GetCameraFeedClient(const std::string& address, int port) const {
        return _cameraFeeds.Find(address, port);
    }

    /// Raised after every handled event and after ClearAllComponents, on that thread and under no lock.
    Engine::Event<> OnRegistrationChanged;

private:
    using Entry = GRPC::Bralt::ComponentDescriptor;

    void UpdateConnectedComponents(::Bralt::Core::ComponentListEventArgs& e);
    void OnRegistratedComponentsAdded(const Entry& entry);
    void OnRegistratedComponentsRemoved(const Entry& entry);
    void OnVelmoComponentAdded(const Entry& entry);
    void OnVelmoComponentRemoved(const Entry& entry);
    void OnVelmoCameraComponenetAdded(const Entry& entry);
    void OnVelmoCameraComponentRemoved(const Entry& entry);
    void RemoveDevice(const Entry& entry);
    bool IsAnnounced(GRPC::Bralt::ComponentType type, const std::string& ip, int port) const;

    const std::string _ownId;
    SkeletonClient& _skeletonClient;
    ObjectDetectionClient& _objectDetectionClient;
    CameraFeedTable _cameraFeeds;

    mutable std::mutex _registryLock;
    std::optional<std::string> _dedicatedAddress;
    std::vector<Entry> _connectedComponents;
    std::vector<std::shared_ptr<Clients::Device>> _devices;
};

}  // namespace Kivra::Stage::SDK
