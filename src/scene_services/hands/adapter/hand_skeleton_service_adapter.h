#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "host/serving/i_adapter.h"
#include "scene_services/hands/i_hand_skeleton_service.h"

namespace Kivra::Stage::SDK {

/// Serves Kivra.HandSkeletonService. The service streams while it has a caller, and its callers share its messages. A
/// stream ends with OK; with UNKNOWN while `service` is absent.
std::unique_ptr<IAdapter> MakeHandSkeletonServiceAdapter(Engine::Ref<IHandSkeletonService> service);

}  // namespace Kivra::Stage::SDK
