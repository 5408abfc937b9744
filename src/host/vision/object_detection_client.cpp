#include "host/vision/object_detection_client.h"

#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>
#include <utility>

#include "host/discovery/network_utils.h"
#include "host/dispatch/paced_poster.h"
#include "host/dispatch/sleep.h"
#include "host/dispatch/stage_thread.h"
#include "host/transport/channel.h"
#include "host/transport/read_stream.h"
#include "host/transport/unawaited_calls.h"
#include "protocol/velmo_services.h"

namespace Kivra::Stage::SDK {
namespace {

using GRPC::Velmo::ObjectDetectionReply;
using Stub = GRPC::Velmo::ObjectDetectionService::Stub;

constexpr std::chrono::milliseconds kStopTimeout{100};
/// A tracking call may last as long as its object is tracked, and none is expendable.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

}  // namespace

/// A channel, and the thread that reads detections from it for as long as this exists.
class ObjectDetectionClient::Connection {
public:
    Connection(const std::string& endPoint, std::shared_ptr<DetectionEvent> listeners)
        : Client(MakeChannel(endPoint)), _listeners(std::move(listeners)), _thread([this](const std::stop_token& stop) {
              Consume(stop);
              _consumption.SetResult();
          }) {}

    ~Connection() {
        _thread.request_stop();
        if (!_consumption.GetTask().WaitFor(kStopTimeout)) {
            StageThread::Log().Error("ObjectDetectionClient Failed to stop consumption loop!");
        }
    }

    Stub Client;

private:
    void Consume(const std::stop_token& stop) {
        StageThread::Log().Info("Starting Object Detection Consumtion Loop...");
        PacedPoster poster;
        const auto deliver = [&](ObjectDetectionReply& reply) {
            poster.Post(stop,
                        [listeners = _listeners, detections = std::move(reply)] { listeners->Raise(detections); });
        };
        grpc::Status status;
        do {
            status =
                ReadStream(Client, &Stub::PrepareAsyncRegister, Core::Empty(), stop, deliver, {.WaitForPeer = true});
        } while (IsConnectionLost(status) && SleepFor(stop, kReopenPause));
        if (status.ok()) StageThread::Log().Info("Stopping Object Detection Consumtion Loop...");
    }

    const std::shared_ptr<DetectionEvent> _listeners;
    TaskSource<> _consumption;
    std::jthread _thread;
};

ObjectDetectionClient::ObjectDetectionClient() = default;

ObjectDetectionClient::~ObjectDetectionClient() {
    Dispose();
    _objectDetected->Clear();
}

bool ObjectDetectionClient::IsRunning() const {
    const std::scoped_lock lock(_mutex);
    return _connection != nullptr;
}

std::string ObjectDetectionClient::Ip() const {
    const std::scoped_lock lock(_mutex);
    return _ip;
}

int ObjectDetectionClient::Port() const {
    const std::scoped_lock lock(_mutex);
    return _port;
}

std::string ObjectDetectionClient::Endpoint() const {
    const std::scoped_lock lock(_mutex);
    return FormatEndPoint(_ip, _port);
}

void ObjectDetectionClient::Connect(const std::string& ip, int port) {
    const std::scoped_lock lock(_mutex);
    _connection.reset();
    _ip = ip;
    _port = port;
    const std::string endPoint = FormatEndPoint(ip, port);
    StageThread::Log().Info("ObjectDetectionClient is connecting to object detection service on " + endPoint);
    _connection = std::make_unique<Connection>(endPoint, _objectDetected);
    if (!_trackingCalls) _trackingCalls = std::make_unique<UnawaitedCalls>(kNoLimit);
}

void ObjectDetectionClient::Disconnect() {
    const std::scoped_lock lock(_mutex);
    _connection.reset();
}

void ObjectDetectionClient::Dispose() {
    const std::scoped_lock lock(_mutex);
    _connection.reset();
    _trackingCalls.reset();
}

bool ObjectDetectionClient::AddTrackedObject(const std::string& name, std::span<const std::string> markerTypes,
                                             std::span<const Core::Vector3> markerPositions) {
    const std::scoped_lock lock(_mutex);
    if (!_connection) return false;
    if (markerPositions.size() < markerTypes.size()) throw std::out_of_range("Every marker type needs a position.");

    GRPC::Velmo::TrackedObjectInfo request;
    request.set_name(name);
    for (std::size_t i = 0; i < markerTypes.size(); ++i) {
        GRPC::Velmo::MarkerInfo& marker = *request.add_markers();
        marker.set_type(markerTypes[i]);
        *marker.mutable_position() = markerPositions[i];
    }
    return _trackingCalls->Start(_connection->Client, &Stub::PrepareAsyncTrackItem, request);
}

bool ObjectDetectionClient::RemoveTrackedObject(const std::string& name) {
    const std::scoped_lock lock(_mutex);
    if (!_connection) return false;
    Core::StringMessage request;
    request.set_value(name);
    return _trackingCalls->Start(_connection->Client, &Stub::PrepareAsyncUntrackItem, request);
}

}  // namespace Kivra::Stage::SDK
