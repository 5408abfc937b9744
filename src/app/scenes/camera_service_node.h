#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// Add it after the viewpoint, and after the service host, whose start settles the platform that it asks for.
void AddCameraService(Engine::Scene& scene);

}  // namespace Kivra::App
