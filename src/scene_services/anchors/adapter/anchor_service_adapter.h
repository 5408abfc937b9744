#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "host/serving/i_adapter.h"
#include "scene_services/anchors/i_anchor_service.h"

namespace Kivra::Stage::SDK {

/// Serves Kivra.AnchorService. While `service` is absent or destroyed, every rpc ends with UNKNOWN. Main thread only.
/// An upload of more than 256 MiB ends with RESOURCE_EXHAUSTED and stores nothing.
std::unique_ptr<IAdapter> MakeAnchorServiceAdapter(Engine::Ref<IAnchorService> service);

}  // namespace Kivra::Stage::SDK
