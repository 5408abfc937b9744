#pragma once

#include "host/registration/embedded/component_registration_service.h"
#include "protocol/bralt_services.h"

namespace Kivra::Discovery {

/// What the served calls work with. All of it must outlive the draining of the queue.
struct RegistrationSite {
    GRPC::Bralt::RegistrationService::AsyncService& Rpcs;
    grpc::ServerCompletionQueue& Queue;
    ComponentRegistrationService& Registry;
};

/// Serves ListenToComponents, GetComponents and Register until the server shuts down. The calls are
/// continuations on the site's queue, which exactly one thread must run; only they may change the registry.
void AcceptRegistrationCalls(const RegistrationSite& site);

}  // namespace Kivra::Discovery
