#pragma once

#include "protocol/core.h"
#include "protocol/velmo.pb.h"

/// The messages exchanged with the vision server. The services are in velmo_services.h.
namespace Kivra::GRPC::Velmo {

using ::Kivra::BoundInfo;
using ::Kivra::CalibrationModes;
using ::Kivra::CalibrationPointCloudMessage;
using ::Kivra::CalibrationStatus;
using ::Kivra::CalibrationVisualizationMessage;
using ::Kivra::ControllerButton;
using ::Kivra::ControllerButtonStatus;
using ::Kivra::ControllerInfoRequest;
using ::Kivra::DeviceInfo;
using ::Kivra::GetAvailableCamerasResponse;
using ::Kivra::GetVelmoCameraField;
using ::Kivra::HandsInfoRequest;
using ::Kivra::HelloReply;
using ::Kivra::HelloRequest;
using ::Kivra::MarkerInfo;
using ::Kivra::MultiControllerInfoRequest;
using ::Kivra::ObjectDetectionReply;
using ::Kivra::SetVelmoCameraField;
using ::Kivra::SkeletonReply;
using ::Kivra::TrackedMarker;
using ::Kivra::TrackedObject;
using ::Kivra::TrackedObjectInfo;
using ::Kivra::VelmoCameraFeedRequest;
using ::Kivra::VelmoCameraFeedResponse;
using ::Kivra::VelmoCameraGetRecordingReadyRequest;
using ::Kivra::VelmoCameraIdRequest;
using ::Kivra::VelmoCameraInfo;

}  // namespace Kivra::GRPC::Velmo
