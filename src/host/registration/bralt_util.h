#pragma once

#include <memory>
#include <stop_token>

#include "host/registration/registration_client.h"

namespace Kivra::Discovery::BraltUtil {

/// Blocks until Bralt is found on the LAN and returns a client for it; null after a stop request.
/// Throws when the responder speaks another version of discovery.
std::unique_ptr<::Bralt::Core::RegistrationClient> TryGetRegistrationService(int discoveryPort,
                                                                             const std::stop_token& stop);

}  // namespace Kivra::Discovery::BraltUtil
