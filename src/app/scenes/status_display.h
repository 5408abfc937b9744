#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// The state of the connection and of the recorder along the bottom of the screen, and the camera's picture behind the
/// scene. Add it after the camera service.
void AddStatusDisplay(Engine::Scene& scene);

}  // namespace Kivra::App
