#include "host/vision/skeleton_client.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <utility>

#include "engine/core/text.h"
#include "host/discovery/network_utils.h"
#include "host/dispatch/sleep.h"
#include "host/dispatch/stage_thread.h"
#include "host/transport/channel.h"
#include "host/transport/read_stream.h"
#include "host/transport/unawaited_calls.h"
#include "host/vision/listener_name.h"
#include "host/vision/skeleton.h"
#include "protocol/velmo_services.h"

namespace Kivra::Stage::SDK {
namespace {

using Stub = GRPC::Velmo::SkeletonService::Stub;
using Clock = std::chrono::steady_clock;

/// Two calls a frame make this about 0.7 seconds; poses older than that are of no use to anybody.
constexpr std::size_t kMaxUplinkCalls = 128;
/// How long a stream may be silent before it yields to a newer connection.
constexpr std::chrono::seconds kMaxSilence{2};

void LogStreamEnd(const grpc::Status& status, const std::stop_token& stop) {
    ILog& log = StageThread::Log();
    if (stop.stop_requested()) return log.Warning("SkeletonClient consume skeleton loop was canceled.");
    if (status.ok()) return log.Warning("SkeletonClient skeleton stream has closed.");

    const std::string line = "SkeletonClient ConsumeSkeleton loop exception: " + StatusText(status);
    if (status.error_code() == grpc::CANCELLED || IsConnectionLost(status)) return log.Warning(line);
    log.Error(line);
}

}  // namespace

struct SkeletonClient::Connection {
    explicit Connection(std::string endPoint) : EndPoint(std::move(endPoint)) {}

    const std::string EndPoint;
    const std::shared_ptr<grpc::Channel> Channel = MakeChannel(EndPoint);
    Stub Client{Channel};
    UnawaitedCalls Uplink{kMaxUplinkCalls};
};

SkeletonClient::~SkeletonClient() {
    if (CurrentConnection()) Dispose();
    _skeletonChanged->Clear();
}

bool SkeletonClient::IsConnected() const {
    const auto connection = CurrentConnection();
    return connection && IsUsable(connection->Channel);
}

void SkeletonClient::Connect(const std::string& skeletonAddress, int port) {
    const std::string endPoint = FormatEndPoint(skeletonAddress, port);
    StageThread::Log().Info("SkeletonClient is connecting to skeleton service on " + endPoint);
    // Swapped, so that the old connection is taken down after the lock, which every frame needs, is released.
    auto connection = std::make_shared<Connection>(endPoint);
    const std::scoped_lock lock(_mutex);
    _connection.swap(connection);
    EnsureSkeletonConsumption();
}

void SkeletonClient::Dispose() {
    std::shared_ptr<Connection> connection;
    std::jthread consumer;  // Joined on return, with the lock released: its last step takes it.
    const std::scoped_lock lock(_mutex);
    StageThread::Log().Info("SkeletonClient is disconnecting from skeleton service on " +
                            (_connection ? _connection->EndPoint : ""));
    StopSkeletonConsumption();
    _connection.swap(connection);
    _consumer.swap(consumer);
    _isConsumingSkeletons = false;
}

void SkeletonClient::Register(const Engine::Ref<ISkeletonListener>& listener) {
    StageThread::Log().Info(
        fmt::format("SkeletonClient {} is registered to skeleton consumption.", ListenerName(listener)));
    if (!listener) Engine::ThrowNullReference(listener.IsSet());
    _skeletonChanged->Add(listener.As<Engine::Object>(), [listener](const auto& e) { listener->OnSkeleton(e); });
    const std::scoped_lock lock(_mutex);
    EnsureSkeletonConsumption();
}

void SkeletonClient::SendHands(const std::string& skeletonId, const Core::Quaternion& headLocalRotation,
                               const Core::Vector3& leftWristPosition, const Core::Vector3& rightWristPosition,
                               std::span<const std::uint8_t> leftHandRotationsBytes,
                               std::span<const std::uint8_t> rightHandRotationsBytes,
                               std::span<const std::uint8_t> leftHandPositionsBytes,
                               std::span<const std::uint8_t> rightHandPositionsBytes, const std::string& deviceId,
                               const std::string& characterBlueprint) {
    const auto connection = CurrentConnection();
    if (!connection || !IsUsable(connection->Channel)) {
        return StageThread::Log().Warning("SkeletonClient.SendHands is not connected. Ignoring hands!");
    }
    GRPC::Velmo::HandsInfoRequest request;
    request.set_skeletonid(skeletonId);
    *request.mutable_headlocalrotation() = headLocalRotation;
    *request.mutable_leftwristposition() = leftWristPosition;
    *request.mutable_rightwristposition() = rightWristPosition;
    request.set_lefthandrotation(leftHandRotationsBytes.data(), leftHandRotationsBytes.size());
    request.set_righthandrotation(rightHandRotationsBytes.data(), rightHandRotationsBytes.size());
    request.set_lefthandpositions(leftHandPositionsBytes.data(), leftHandPositionsBytes.size());
    request.set_righthandpositions(rightHandPositionsBytes.data(), rightHandPositionsBytes.size());
    request.set_deviceid(deviceId);
    request.set_characterblueprint(characterBlueprint);
    connection->Uplink.Start(connection->Client, &Stub::PrepareAsyncSendHands, request);
}

void SkeletonClient::SendControllerInfo(const GRPC::Velmo::MultiControllerInfoRequest& request) {
    const auto connection = CurrentConnection();
    if (!connection || !IsUsable(connection->Channel)) return;
    connection->Uplink.Start(connection->Client, &Stub::PrepareAsyncSendControllerInfo, request);
}

std::shared_ptr<SkeletonClient::Connection> SkeletonClient::CurrentConnection() const {
    const std::scoped_lock lock(_mutex);
    return _connection;
}

void SkeletonClient::EnsureSkeletonConsumption() {
    const bool shouldBeConsuming = !_skeletonChanged->IsEmpty();
    const bool isConnected = _connection && IsUsable(_connection->Channel);
    StageThread::Log().Info(
        fmt::format("SkeletonClient EnsureSkeletonConsumption is registered to skeleton consumption. "
                    "Debug Info: shouldBeConsuming: {}, IsConnected: {}, "
                    "_isConsumingSkeletons: {}, _skeletonServiceChannel?.State: {}",
                    Engine::ToText(shouldBeConsuming), Engine::ToText(isConnected),
                    Engine::ToText(_isConsumingSkeletons), _connection ? StateName(*_connection->Channel) : ""));
    if (shouldBeConsuming && isConnected && !_isConsumingSkeletons) {
        StartSkeletonConsumption();
    } else if (!shouldBeConsuming && _isConsumingSkeletons) {
        StopSkeletonConsumption();
    }
}

void SkeletonClient::StartSkeletonConsumption() {
    StageThread::Log().Info("SkeletonClient Starting skeleton consumption...");
    _isConsumingSkeletons = true;
    // The thread that this replaces has cleared the flag, so it is done with the lock and joins at once.
    _consumer = std::jthread(std::bind_front(&SkeletonClient::ConsumeSkeleton, this), _connection);
}

void SkeletonClient::StopSkeletonConsumption() {
    StageThread::Log().Info("SkeletonClient Stopping skeleton consumption...");
    _consumer.request_stop();
}

void SkeletonClient::ConsumeSkeleton(const std::stop_token& stop, std::shared_ptr<Connection> connection) {
    for (bool isRetry = false;;) {
        StageThread::Log().Info("SkeletonClient is starting to consume skeletons.");
        const grpc::Status status = ReadFrames(stop, *connection, isRetry);
        LogStreamEnd(status, stop);
        if (IsConnectionLost(status)) SleepFor(stop, kReopenPause);

        const auto ended = connection;  // Released after the lock.
        const std::scoped_lock lock(_mutex);
        isRetry = _connection == ended;
        if (stop.stop_requested() || (isRetry && !IsConnectionLost(status))) {
            // After a Dispose the flag may already belong to a successor.
            if (_consumer.get_stop_token() == stop) _isConsumingSkeletons = false;
            return;
        }
        connection = _connection;
    }
}

grpc::Status SkeletonClient::ReadFrames(const std::stop_token& stop, Connection& connection, bool waitForPeer) {
    auto lastHeard = Clock::now();
    bool isDropping = false;
    const auto onReply = [&](const GRPC::Velmo::SkeletonReply& reply) {
        lastHeard = Clock::now();
        try {
            Deliver(reply, isDropping);
        } catch (const std::exception& error) {
            StageThread::Log().Error(error.what());
        }
    };
    const auto shouldYield = [&] {
        return CurrentConnection().get() != &connection &&
               (!IsUsable(connection.Channel) || Clock::now() - lastHeard > kMaxSilence);
    };
    return ReadStream(connection.Client, &Stub::PrepareAsyncRegister, Core::Empty(), stop, onReply,
                      {.WaitForPeer = waitForPeer, .GiveUp = shouldYield});
}

void SkeletonClient::Deliver(const GRPC::Velmo::SkeletonReply& reply, bool& isDropping) {
    const int queued = StageThread::QueueCount();
    const bool isSaturated = queued >= StageThread::MaxQueueSize();
    if (isDropping) {
        isDropping = isSaturated;
    } else if (_skeletonChanged->IsEmpty()) {
        return;
    } else if (isSaturated) {
        isDropping = true;
        StageThread::Log().Warning(fmt::format(
            "Failed in ConsumeSkeleton. Error: Skeleton updates on queue ({}) exceed managable amount of: {}", queued,
            StageThread::MaxQueueSize()));
    } else {
        StageThread::Invoke([listeners = _skeletonChanged, e = SkeletonEventArgs(reply)] { listeners->Raise(e); });
    }
}

}  // namespace Kivra::Stage::SDK
