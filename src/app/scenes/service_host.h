#pragma once

#include "app/launch/options.h"
#include "engine/scene/scene.h"

namespace Kivra::App {

/// Makes the scene a networked device. Add it before anything else, so that every phase of a frame begins with the work
/// that other threads have posted, and the platform is known when the other components start.
void AddServiceHost(Engine::Scene& scene, DeviceChoice device);

}  // namespace Kivra::App
