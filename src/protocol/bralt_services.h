#pragma once

#include "protocol/bralt.h"
#include "protocol/registrationService.grpc.pb.h"

/// The services of the component registry. `X::NewStub(channel)` makes a client; a server derives from
/// `X::CallbackService`, whose rpcs answer UNIMPLEMENTED until overridden.
/// Slow to compile: keep this header out of widely included ones.
namespace Kivra::GRPC::Bralt {

using ::Kivra::RegistrationService;

}  // namespace Kivra::GRPC::Bralt
