#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "host/serving/i_adapter.h"
#include "scene_services/draw/i_draw_service.h"

namespace Kivra::Stage::SDK {

/// Serves Kivra.DrawService. While `service` is absent or destroyed, every rpc ends with UNKNOWN. Main thread only.
std::unique_ptr<IAdapter> MakeDrawServiceAdapter(Engine::Ref<IDrawService> service);

}  // namespace Kivra::Stage::SDK
