#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Kivra::Stage::SDK {

class CameraFeedClient;

/// The camera-feed client of every announced endpoint. Any thread.
///
/// A client that is released leaves the table but is not disconnected: a rendered view keeps its
/// background while Bralt restarts. The table owns such a client until its streams have ended.
class CameraFeedTable {
public:
    /// Null when the endpoint, compared as text, has no client.
    std::shared_ptr<CameraFeedClient> Find(const std::string& address, int port) const;

    /// Makes a client, and releases the one that the endpoint had.
    void Add(const std::string& address, int port);
    /// Disconnects the endpoint's client. Throws std::out_of_range when it has none.
    void Remove(const std::string& address, int port);

    void ReleaseAll();
    /// The released clients too.
    void DisconnectAll();

private:
    void DropIdleReleasedClients();

    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<CameraFeedClient>> _cameraFeedByEndPoint;
    std::vector<std::shared_ptr<CameraFeedClient>> _released;
};

}  // namespace Kivra::Stage::SDK
