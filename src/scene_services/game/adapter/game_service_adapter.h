#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "host/serving/i_adapter.h"
#include "scene_services/game/i_game_service.h"

namespace Kivra::Stage::SDK {

/// Serves Kivra.GameService. While `service` is absent or destroyed, every rpc ends with UNKNOWN. Main thread only.
std::unique_ptr<IAdapter> MakeGameServiceAdapter(Engine::Ref<IGameService> service);

}  // namespace Kivra::Stage::SDK
