/*
 * Formats component descriptors as an identity key and as two texts for people.
 */
#include "host/registration/component_descriptor_extensions.h"

#include <fmt/format.h>

namespace Kivra::Discovery {

using GRPC::Bralt::ComponentDescriptor;

std::string GetUniqueId(const ComponentDescriptor& component) {
    // The port is part of the key, so one id at the same address on ports 5000 and 5001 gives two
    // components.
    return fmt::format("{}@{}:{}", component.id(), component.ip(), component.port());
}

std::string ToShortString(const ComponentDescriptor& component) {
    return fmt::format("{} on {}:{}", component.name(), component.ip(), component.port());
}

std::string ToLongString(const ComponentDescriptor& component) {
    // Each service gets its own line; without services the text ends after the row of tildes.
    return fmt::format("{}:{} with id: {} registed from: {}:{} on platform: {} \nServices: \n~~~~~~~~~~\n{}",
                       ComponentType_Name(component.type()), component.name(), component.id(), component.ip(),
                       component.port(), PlatformType_Name(component.platform()),
                       fmt::join(component.services(), "\n"));
}

}  // namespace Kivra::Discovery
