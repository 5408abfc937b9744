#pragma once

#include "protocol/core.h"
#include "protocol/registrationService.pb.h"

/// The messages exchanged with the component registry. The services are in bralt_services.h.
namespace Kivra::GRPC::Bralt {

using ::Kivra::ComponentChangedType;
using ::Kivra::ComponentDescriptor;
using ::Kivra::ComponentList;
using ::Kivra::ComponentsChanged;
using ::Kivra::ComponentType;
using ::Kivra::IsAliveQuery;

}  // namespace Kivra::GRPC::Bralt
