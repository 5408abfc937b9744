#pragma once

#include <string>

#include "protocol/bralt.h"

namespace Kivra::Discovery {

/// What tells one component from another: "id@ip:port". A device that moves to another address or
/// port is another component, and one whose battery runs down is not.
std::string GetUniqueId(const GRPC::Bralt::ComponentDescriptor& component);

/// "name on ip:port".
std::string ToShortString(const GRPC::Bralt::ComponentDescriptor& component);

/// Everything but the battery level and the hardware address, on several lines.
std::string ToLongString(const GRPC::Bralt::ComponentDescriptor& component);

}  // namespace Kivra::Discovery
