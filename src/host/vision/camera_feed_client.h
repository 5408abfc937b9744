#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "host/vision/camera_feed_listener.h"
#include "protocol/velmo.h"

namespace grpc {
class Channel;
}

namespace Kivra::Stage::SDK {

/// The cameras behind one endpoint of the vision server. Each camera that somebody listens to has one
/// stream, on a thread of its own. A stream that ends is opened again only by the next Register.
/// Register is for the main thread, the rest for any.
class CameraFeedClient {
public:
    /// Starts no call.
    CameraFeedClient(std::string address, int port);
    ~CameraFeedClient();

    const std::string& Address() const { return _address; }
    int Port() const { return _port; }
    std::string EndPoint() const;

    /// The channel is Ready, or Idle and so worth a try.
    bool IsConnected() const;
    /// At least one stream is running.
    bool IsConsuming() const;

    /// The listener gets the camera's frames until it is destroyed; the stream ends with its last listener.
    void Register(const std::string& cameraId, const Engine::Ref<ICameraFeedListener>& listener);

    /// Blocks for the server's answer; none after Disconnect. Throws std::runtime_error when the call
    /// fails, as it does on a stop request and after two seconds: a frozen server must not freeze the caller for good.
    std::optional<std::vector<GRPC::Velmo::VelmoCameraInfo>> GetAvailableCameras(
        const std::stop_token& stop = {}) const;
    /// The available camera with that id, if there is one. Blocks and throws likewise.
    std::optional<GRPC::Velmo::VelmoCameraInfo> GetCameraInfo(const std::string& cameraId,
                                                              const std::stop_token& stop = {}) const;

    /// Ends the streams, forgets their listeners and gives the channel up for good.
    void Disconnect();

private:
    class CameraFeedConsumer;

    std::shared_ptr<grpc::Channel> Channel() const;

    const std::string _address;
    const int _port;
    mutable std::mutex _mutex;
    std::shared_ptr<grpc::Channel> _channel;
    std::map<std::string, std::unique_ptr<CameraFeedConsumer>> _consumers;
};

}  // namespace Kivra::Stage::SDK
