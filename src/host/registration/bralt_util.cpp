/*
 * Turns a successful discovery into a registration client for the endpoint that answered.
 */
#include "host/registration/bralt_util.h"

#include <chrono>
#include <limits>

#include "host/discovery/discovery_client.h"

namespace Kivra::Discovery::BraltUtil {

using ::Bralt::Core::RegistrationClient;

std::unique_ptr<RegistrationClient> TryGetRegistrationService(int discoveryPort, const std::stop_token& stop) {
    constexpr std::chrono::seconds kTimeout{1};
    constexpr std::chrono::seconds kRetryInterval{1};
    // The attempt limit is the largest int, so in practice an answer or a stop request ends the
    // search.
    const auto response =
        DiscoveryClient::Discover(discoveryPort, stop, kTimeout, kRetryInterval, std::numeric_limits<int>::max());
    // The endpoint is dereferenced only on success.
    return response.Success ? std::make_unique<RegistrationClient>(*response.RemoteEndPoint) : nullptr;
}

}  // namespace Kivra::Discovery::BraltUtil
