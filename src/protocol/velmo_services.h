#pragma once

#include "protocol/velmo.grpc.pb.h"
#include "protocol/velmo.h"

/// The services of the vision server. `X::NewStub(channel)` makes a client; a server derives from
/// `X::CallbackService`, whose rpcs answer UNIMPLEMENTED until overridden.
/// Slow to compile: keep this header out of widely included ones.
namespace Kivra::GRPC::Velmo {

using ::Kivra::Calibration;
using ::Kivra::CameraFeedService;
using ::Kivra::ObjectDetectionService;
using ::Kivra::SkeletonService;
using ::Kivra::Velmo;

}  // namespace Kivra::GRPC::Velmo
