#include "host/vision/camera_feed_client.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/event.h"
#include "host/discovery/network_utils.h"
#include "host/dispatch/paced_poster.h"
#include "host/dispatch/stage_thread.h"
#include "host/transport/channel.h"
#include "host/transport/read_stream.h"
#include "host/vision/listener_name.h"
#include "protocol/velmo_services.h"

namespace Kivra::Stage::SDK {
namespace {

using GRPC::Velmo::VelmoCameraInfo;
using Stub = GRPC::Velmo::CameraFeedService::Stub;

constexpr std::chrono::seconds kAnswerTimeout{2};

GRPC::Velmo::VelmoCameraFeedRequest FeedRequest(const std::string& cameraId) {
    GRPC::Velmo::VelmoCameraFeedRequest request;
    request.set_cameraid(cameraId);
    request.set_width(320);
    request.set_height(240);
    request.set_framerate(30);
    request.set_jpgquality(20);
    return request;
}

}  // namespace

/// The stream of one camera and its listeners. Used under the client's lock, which its thread never takes.
class CameraFeedClient::CameraFeedConsumer {
public:
    explicit CameraFeedConsumer(std::string cameraId) : _cameraId(std::move(cameraId)) {}

    ~CameraFeedConsumer() {
        StageThread::Log().Info(fmt::format("CameraFeedConsumer Stopping camera: {} consumption...", _cameraId));
        StopConsumption();
        _frameReceived->Clear();
    }

    bool IsConsuming() const { return _isConsuming; }

    void Add(const Engine::Ref<ICameraFeedListener>& listener) {
        // A stream that has lost all its listeners may be on its way out, and would take the new one along.
        if (_frameReceived->IsEmpty()) StopConsumption();
        _frameReceived->Add(listener.As<Engine::Object>(),
                            [listener](const CameraFeedEventArgs& e) { listener->OnCameraFeedReceived(e); });
    }

    void EnsureSConsumption(const std::shared_ptr<grpc::Channel>& channel) {
        // Not IsUsable: the stream of another camera may just have put the channel into Connecting.
        if (channel && !_isConsuming) StartConsuming(channel);
    }

private:
    using FrameEvent = Engine::Event<const CameraFeedEventArgs&>;

    void StartConsuming(const std::shared_ptr<grpc::Channel>& channel) {
        StageThread::Log().Info(fmt::format("CameraFeedConsumer Starting camera: {} consumption...", _cameraId));
        StopConsumption();
        _stop = {};
        _isConsuming = true;
        _thread = std::jthread([this, channel] {
            Consume(channel);
            _isConsuming = false;
        });
    }

    void StopConsumption() {
        _stop.request_stop();
        if (_thread.joinable()) _thread.join();
    }

    void Consume(const std::shared_ptr<grpc::Channel>& channel) {
        ILog& log = StageThread::Log();
        log.Info("CameraFeedConsumer is starting to consume camera feed for id: " + _cameraId);
        Stub stub(channel);
        const auto status =
            ReadStream(stub, &Stub::PrepareAsyncGetCameraFeed, FeedRequest(_cameraId), _stop.get_token(),
                       [this](const auto& frame) { Deliver(frame); }, {.GiveUp = [this] { return StopWhenUnheard(); }});
        if (_stop.stop_requested()) {
            log.Warning(fmt::format("CameraFeedConsumer consume camera feed: {} loop was canceled.", _cameraId));
        } else if (status.ok()) {
            log.Warning(fmt::format("CameraFeedConsumer camera feed: {} has closed.", _cameraId));
        } else {
            log.Error("CameraFeedConsumer CameraFeedConsumer loop exception: " + StatusText(status));
        }
    }

    bool StopWhenUnheard() {
        if (_frameReceived->IsEmpty()) _stop.request_stop();
        return _stop.stop_requested();
    }

    void Deliver(const GRPC::Velmo::VelmoCameraFeedResponse& frame) {
        if (StopWhenUnheard()) return;
        try {
            CameraFeedEventArgs e{_cameraId, {frame.jpg().begin(), frame.jpg().end()}};
            _poster.Post(_stop.get_token(),
                         [listeners = _frameReceived, args = std::move(e)] { listeners->Raise(args); });
        } catch (const std::exception& error) {
            StageThread::Log().Error(error.what());
        }
    }

    const std::string _cameraId;
    /// Shared with the frames that wait in the dispatcher.
    const std::shared_ptr<FrameEvent> _frameReceived = std::make_shared<FrameEvent>();
    std::atomic<bool> _isConsuming = false;
    PacedPoster _poster;
    std::stop_source _stop;
    std::jthread _thread;
};

CameraFeedClient::CameraFeedClient(std::string address, int port) : _address(std::move(address)), _port(port) {
    StageThread::Log().Info("CameraFeedClient is connecting to camera feed service on " + EndPoint());
    _channel = MakeChannel(EndPoint());
}

CameraFeedClient::~CameraFeedClient() {
    StageThread::Log().Info("CameraFeedClient is disconnecting from camera feed service on " +
                            (_channel ? EndPoint() : ""));
}

std::string CameraFeedClient::EndPoint() const { return FormatEndPoint(_address, _port); }

bool CameraFeedClient::IsConnected() const { return IsUsable(Channel()); }

bool CameraFeedClient::IsConsuming() const {
    const std::scoped_lock lock(_mutex);
    return std::ranges::any_of(_consumers, [](const auto& entry) { return entry.second->IsConsuming(); });
}

void CameraFeedClient::Register(const std::string& cameraId, const Engine::Ref<ICameraFeedListener>& listener) {
    StageThread::Log().Info(
        fmt::format("CameraFeedClient {} is registered to camera feed consumption.", ListenerName(listener)));
    if (!listener) Engine::ThrowNullReference(listener.IsSet());
    const std::scoped_lock lock(_mutex);
    auto& consumer = _consumers[cameraId];
    if (!consumer) consumer = std::make_unique<CameraFeedConsumer>(cameraId);
    consumer->Add(listener);
    consumer->EnsureSConsumption(_channel);
}

std::optional<std::vector<VelmoCameraInfo>> CameraFeedClient::GetAvailableCameras(const std::stop_token& stop) const {
    const auto channel = Channel();
    if (!channel) return std::nullopt;
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + kAnswerTimeout);
    const std::stop_callback cancel(stop, [&context] { context.TryCancel(); });
    GRPC::Velmo::GetAvailableCamerasResponse reply;
    const grpc::Status status = Stub(channel).GetAvailableCameras(&context, Core::Empty(), &reply);
    if (!status.ok()) throw std::runtime_error(StatusText(status));
    return std::vector(reply.camerainfos().begin(), reply.camerainfos().end());
}

std::optional<VelmoCameraInfo> CameraFeedClient::GetCameraInfo(const std::string& cameraId,
                                                               const std::stop_token& stop) const {
    for (const VelmoCameraInfo& camera : GetAvailableCameras(stop).value_or(std::vector<VelmoCameraInfo>())) {
        if (camera.id() == cameraId) return camera;
    }
    return std::nullopt;
}

void CameraFeedClient::Disconnect() {
    decltype(_consumers) consumers;  // Their threads are joined with the lock released.
    const std::scoped_lock lock(_mutex);
    _consumers.swap(consumers);
    _channel.reset();
}

std::shared_ptr<grpc::Channel> CameraFeedClient::Channel() const {
    const std::scoped_lock lock(_mutex);
    return _channel;
}

}  // namespace Kivra::Stage::SDK
