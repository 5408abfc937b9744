#pragma once

#include <memory>

#include "host/registration/embedded/component_registration_service.h"
#include "protocol/bralt_services.h"

namespace Kivra::Discovery {

/// What the served calls work with. All of it must outlive the draining of the queue.
struct RegistrationSite {
    GRPC::Bralt::RegistrationService::AsyncService& Rpcs;
    /// Every call keeps a copy of this pointer for as long as it may start an operation.
    std::shared_ptr<grpc::ServerCompletionQueue> Queue;
    ComponentRegistrationService& Registry;
};

/// Serves ListenToComponents, GetComponents and Register until the server shuts down. The calls are
/// continuations on the site's queue, which exactly one thread must run; only they may change the registry.
void AcceptRegistrationCalls(const RegistrationSite& site);

}  // namespace Kivra::Discovery
