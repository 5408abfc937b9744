#pragma once

#include "protocol/lumo.grpc.pb.h"
#include "protocol/lumo.h"

/// The services of a device. `X::NewStub(channel)` makes a client; a server derives from
/// `X::CallbackService`, whose rpcs answer UNIMPLEMENTED until overridden.
/// Slow to compile: keep this header out of widely included ones.
namespace Kivra::GRPC::Lumo {

using ::Kivra::AnchorService;
using ::Kivra::CameraService;
using ::Kivra::DebugService;
using ::Kivra::DrawService;
using ::Kivra::GameService;
using ::Kivra::HandSkeletonService;
using ::Kivra::RenderService;
using ::Kivra::StageService;

}  // namespace Kivra::GRPC::Lumo
