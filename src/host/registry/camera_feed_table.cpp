#include "host/registry/camera_feed_table.h"

#include <stdexcept>
#include <utility>

#include "host/discovery/network_utils.h"
#include "host/vision/camera_feed_client.h"

namespace Kivra::Stage::SDK {

std::shared_ptr<CameraFeedClient> CameraFeedTable::Find(const std::string& address, int port) const {
    const std::scoped_lock lock(_mutex);
    const auto found = _cameraFeedByEndPoint.find(FormatEndPoint(address, port));
    return found == _cameraFeedByEndPoint.end() ? nullptr : found->second;
}

void CameraFeedTable::Add(const std::string& address, int port) {
    auto client = std::make_shared<CameraFeedClient>(address, port);
    const std::scoped_lock lock(_mutex);
    _cameraFeedByEndPoint[client->EndPoint()].swap(client);
    if (client) _released.push_back(std::move(client));
    DropIdleReleasedClients();
}

void CameraFeedTable::Remove(const std::string& address, int port) {
    const std::string endPoint = FormatEndPoint(address, port);
    std::unique_lock lock(_mutex);
    const auto entry = _cameraFeedByEndPoint.extract(endPoint);
    lock.unlock();
    if (!entry) throw std::out_of_range("There is no camera feed client for " + endPoint);
    entry.mapped()->Disconnect();
}

void CameraFeedTable::ReleaseAll() {
    const std::scoped_lock lock(_mutex);
    for (auto& [endPoint, client] : _cameraFeedByEndPoint) _released.push_back(std::move(client));
    _cameraFeedByEndPoint.clear();
    DropIdleReleasedClients();
}

void CameraFeedTable::DisconnectAll() {
    const std::scoped_lock lock(_mutex);
    for (const auto& [endPoint, client] : std::exchange(_cameraFeedByEndPoint, {})) client->Disconnect();
    for (const auto& client : std::exchange(_released, {})) client->Disconnect();
}

void CameraFeedTable::DropIdleReleasedClients() {
    std::erase_if(_released, [](const auto& client) { return !client->IsConsuming(); });
}

}  // namespace Kivra::Stage::SDK
