#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "engine/core/event.h"
#include "protocol/velmo.h"

namespace Kivra {
class UnawaitedCalls;
}

namespace Kivra::Stage::SDK {

/// Follows the markers and objects that the vision server detects, and tells it which objects to track.
/// When the connection breaks, the stream waits for the server to come back. Any thread; nothing here
/// waits for the network.
class ObjectDetectionClient {
public:
    using DetectionEvent = Engine::Event<const GRPC::Velmo::ObjectDetectionReply&>;

    ObjectDetectionClient();
    ~ObjectDetectionClient();

    /// Raised on the main thread for every reply. Its listeners stay through every reconnection.
    DetectionEvent& OnObjectDetected() { return *_objectDetected; }

    /// True from Connect to Disconnect, whatever becomes of the stream.
    bool IsRunning() const;
    /// Those of the last Connect.
    std::string Ip() const;
    int Port() const;
    std::string Endpoint() const;

    /// Ends a running connection first.
    void Connect(const std::string& ip, int port);
    /// Ends the stream. Tracking calls stay open until the server ends them.
    void Disconnect();
    /// Ends the tracking calls too. The client can be connected again.
    void Dispose();

    /// False when not running. Throws std::out_of_range when a marker type has no position.
    bool AddTrackedObject(const std::string& name, std::span<const std::string> markerTypes,
                          std::span<const Core::Vector3> markerPositions);
    /// False when not running.
    bool RemoveTrackedObject(const std::string& name);

private:
    class Connection;

    /// Shared with the replies that wait in the dispatcher.
    const std::shared_ptr<DetectionEvent> _objectDetected = std::make_shared<DetectionEvent>();

    mutable std::mutex _mutex;
    std::string _ip;
    int _port = 0;
    std::unique_ptr<Connection> _connection;
    std::unique_ptr<UnawaitedCalls> _trackingCalls;
};

}  // namespace Kivra::Stage::SDK
