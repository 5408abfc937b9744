#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "host/serving/i_adapter.h"
#include "scene_services/render/i_render_service.h"

namespace Kivra::Stage::SDK {

/// Serves Kivra.RenderService. A camera is rendered while it has a stream, and its streams share its pictures. A stream
/// ends with OK, after five seconds without a picture at the latest; with UNKNOWN while `service` is absent.
std::unique_ptr<IAdapter> MakeRenderServiceAdapter(Engine::Ref<IRenderService> service);

}  // namespace Kivra::Stage::SDK
