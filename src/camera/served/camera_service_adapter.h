#pragma once

#include <memory>

#include "camera/camera_service.h"
#include "engine/core/ref.h"
#include "host/serving/i_adapter.h"

namespace Kivra::Stage::SDK {

/// Serves Kivra.CameraService. While `service` is absent, destroyed or yet to start, the rpcs fail. Main thread only.
std::unique_ptr<IAdapter> MakeCameraServiceAdapter(Engine::Ref<CameraService> service);

}  // namespace Kivra::Stage::SDK
