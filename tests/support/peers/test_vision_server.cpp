#include "support/peers/test_vision_server.h"

#include <chrono>
#include <memory>
#include <thread>

#include "protocol/velmo_services.h"

namespace Kivra::Testing {
namespace {

using grpc::ServerContext;
using grpc::ServerWriter;
using grpc::Status;
namespace Protocol = GRPC::Velmo;

template <typename Rpcs>
struct Part : Rpcs::Service {
    explicit Part(TestVisionServer& owner) : Owner(owner) {}

    Status Answer(ServerContext* context) const {
        while (Owner.IsStalled && !context->IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Status::OK;
    }

    TestVisionServer& Owner;
};

struct Skeletons : Part<Protocol::SkeletonService> {
    using Part::Part;

    Status Register(ServerContext* context, const Core::Empty*,
                    ServerWriter<Protocol::SkeletonReply>* writer) override {
        return Owner.Skeletons.Serve(*context, *writer);
    }

    Status SendHands(ServerContext* context, const Protocol::HandsInfoRequest* request, Core::Empty*) override {
        Owner.Hands.Add(*request);
        return Answer(context);
    }

    Status SendControllerInfo(ServerContext* context, const Protocol::MultiControllerInfoRequest* request,
                              Core::Empty*) override {
        Owner.Controllers.Add(*request);
        return Answer(context);
    }
};

struct Cameras : Part<Protocol::CameraFeedService> {
    using Part::Part;

    Status GetAvailableCameras(ServerContext* context, const Core::Empty*,
                               Protocol::GetAvailableCamerasResponse* reply) override {
        for (const auto& camera : Owner.Cameras.All()) *reply->add_camerainfos() = camera;
        return Answer(context);
    }

    Status GetCameraFeed(ServerContext* context, const Protocol::VelmoCameraFeedRequest* request,
                         ServerWriter<Protocol::VelmoCameraFeedResponse>* writer) override {
        Owner.CameraRequests.Add(*request);
        return Owner.CameraFeed(request->cameraid()).Serve(*context, *writer);
    }
};

struct Objects : Part<Protocol::ObjectDetectionService> {
    using Part::Part;

    Status Register(ServerContext* context, const Core::Empty*,
                    ServerWriter<Protocol::ObjectDetectionReply>* writer) override {
        return Owner.Detections.Serve(*context, *writer);
    }

    Status TrackItem(ServerContext* context, const Protocol::TrackedObjectInfo* request,
                     ServerWriter<Core::Empty>* writer) override {
        Owner.TrackedItems.Add(*request);
        return Owner.Tracking.Serve(*context, *writer);
    }

    Status UntrackItem(ServerContext*, const Core::StringMessage* request, ServerWriter<Core::Empty>*) override {
        Owner.UntrackedItems.Add(request->value());
        return Status::OK;
    }
};

struct Calibrations : Part<Protocol::Calibration> {
    using Part::Part;

    Status RunCVtoDeviceCalibration(ServerContext* context, const Protocol::DeviceInfo* request,
                                    ServerWriter<Protocol::CalibrationStatus>* writer) override {
        Owner.CalibratedDevices.Add(*request);
        return Owner.CalibrationStatuses.Serve(*context, *writer);
    }
};

}  // namespace

TestVisionServer::TestVisionServer(int port)
    : _server(port, {std::make_shared<Testing::Skeletons>(*this), std::make_shared<Testing::Cameras>(*this),
                     std::make_shared<Objects>(*this), std::make_shared<Calibrations>(*this)}) {}

GRPC::Bralt::ComponentDescriptor TestVisionServer::Descriptor() const {
    GRPC::Bralt::ComponentDescriptor descriptor;
    descriptor.set_id("velmo");
    descriptor.set_name("Velmo");
    descriptor.set_ip("127.0.0.1");
    descriptor.set_port(Port());
    descriptor.set_type(GRPC::Bralt::ComponentType::VelmoComponent);
    for (const char* name : {"SkeletonService", "CameraFeedService", "ObjectDetectionService", "CalibrationService"}) {
        descriptor.add_services(name);
    }
    return descriptor;
}

Feed<Protocol::VelmoCameraFeedResponse>& TestVisionServer::CameraFeed(const std::string& cameraId) {
    const std::scoped_lock lock(_mutex);
    return _cameraFeeds[cameraId];
}

}  // namespace Kivra::Testing
