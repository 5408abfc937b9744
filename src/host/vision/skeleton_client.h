#pragma once

#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/core/event.h"
#include "host/vision/skeleton_provider.h"

namespace grpc {
class Status;
}

namespace Kivra::Stage::SDK {

/// Reads the vision server's skeleton stream on a thread of its own while somebody listens, and carries
/// the wearer's hands and controllers back. Frames are dropped while the dispatcher is saturated.
///
/// There is one stream at a time, and a Connect does not interrupt one that delivers. So that a show
/// never stays without skeletons, the stream is opened again, on the newest connection, when
/// - its connection broke: it then waits for the server to come back;
/// - a Connect has come since it was opened, and it has ended or fallen silent, as a frozen server's does.
///
/// Connect, Dispose and IsConnected may be called from any thread.
class SkeletonClient final : public ISkeletonProvider {
public:
    ~SkeletonClient() override;

    /// The channel is Ready, or Idle and so worth a try.
    bool IsConnected() const;

    /// From here on hands and controllers go to this server. Does not wait for it.
    void Connect(const std::string& skeletonAddress, int port);

    /// Ends the stream and the connection. The listeners stay, and a later Connect serves them again.
    void Dispose();

    void Register(const Engine::Ref<ISkeletonListener>& listener) override;
    void SendHands(const std::string& skeletonId, const Core::Quaternion& headLocalRotation,
                   const Core::Vector3& leftWristPosition, const Core::Vector3& rightWristPosition,
                   std::span<const std::uint8_t> leftHandRotationsBytes,
                   std::span<const std::uint8_t> rightHandRotationsBytes,
                   std::span<const std::uint8_t> leftHandPositionsBytes,
                   std::span<const std::uint8_t> rightHandPositionsBytes, const std::string& deviceId,
                   const std::string& characterBlueprint) override;
    void SendControllerInfo(const GRPC::Velmo::MultiControllerInfoRequest& request) override;

private:
    struct Connection;
    using SkeletonEvent = Engine::Event<const SkeletonEventArgs&>;

    std::shared_ptr<Connection> CurrentConnection() const;

    // These three need the lock held.
    void EnsureSkeletonConsumption();
    void StartSkeletonConsumption();
    void StopSkeletonConsumption();

    void ConsumeSkeleton(const std::stop_token& stop, std::shared_ptr<Connection> connection);
    grpc::Status ReadFrames(const std::stop_token& stop, Connection& connection, bool waitForPeer);
    void Deliver(const GRPC::Velmo::SkeletonReply& reply, bool& isDropping);

    /// Shared with the frames that wait in the dispatcher.
    const std::shared_ptr<SkeletonEvent> _skeletonChanged = std::make_shared<SkeletonEvent>();

    mutable std::mutex _mutex;
    std::shared_ptr<Connection> _connection;
    bool _isConsumingSkeletons = false;
    std::jthread _consumer;
};

}  // namespace Kivra::Stage::SDK
