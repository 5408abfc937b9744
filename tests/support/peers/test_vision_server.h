#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/bralt.h"
#include "protocol/velmo.h"
#include "support/peers/feed.h"
#include "support/peers/inbox.h"
#include "support/peers/peer_server.h"

namespace Kivra::Testing {

/// A vision server on a real socket that says what the test tells it to and keeps what it is sent.
///
///     TestVisionServer velmo;
///     registry.Add(velmo.Descriptor());
///     dispatcher.DrainUntil([&] { return velmo.Skeletons.OpenCalls() == 1; });
///     velmo.Skeletons.Send(frame);
class TestVisionServer {
public:
    /// Port 0 lets the system choose.
    explicit TestVisionServer(int port = 0);

    int Port() const { return _server.Port(); }

    /// Its registry entry: a VelmoComponent on 127.0.0.1 that also lists the calibration service.
    GRPC::Bralt::ComponentDescriptor Descriptor() const;

    Feed<GRPC::Velmo::SkeletonReply> Skeletons;
    Inbox<GRPC::Velmo::HandsInfoRequest> Hands;
    Inbox<GRPC::Velmo::MultiControllerInfoRequest> Controllers;
    /// While set, hands, controllers and the list of cameras get no answer.
    std::atomic<bool> IsStalled = false;

    /// Add to it what GetAvailableCameras is to list.
    Inbox<GRPC::Velmo::VelmoCameraInfo> Cameras;
    Inbox<GRPC::Velmo::VelmoCameraFeedRequest> CameraRequests;
    Feed<GRPC::Velmo::VelmoCameraFeedResponse>& CameraFeed(const std::string& cameraId);

    Feed<GRPC::Velmo::ObjectDetectionReply> Detections;
    Inbox<GRPC::Velmo::TrackedObjectInfo> TrackedItems;
    /// The TrackItem calls, which stay open until they are closed.
    Feed<Core::Empty> Tracking;
    Inbox<std::string> UntrackedItems;

    Inbox<GRPC::Velmo::DeviceInfo> CalibratedDevices;
    Feed<GRPC::Velmo::CalibrationStatus> CalibrationStatuses;

private:
    std::mutex _mutex;
    std::map<std::string, Feed<GRPC::Velmo::VelmoCameraFeedResponse>> _cameraFeeds;
    PeerServer _server;
};

}  // namespace Kivra::Testing
