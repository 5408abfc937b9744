#pragma once

#include <memory>

#include "host/serving/i_adapter.h"
#include "scene_services/stage/i_stage_service.h"

namespace Kivra::Stage::SDK {

/// Serves the scene by object id. Without a `stageService`, or once it has been destroyed, only the three clock calls
/// succeed. The ids last as long as the adapter.
std::unique_ptr<IAdapter> MakeStageServiceAdapter(Engine::Ref<IStageService> stageService);

}  // namespace Kivra::Stage::SDK
