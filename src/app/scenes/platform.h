#pragma once

#include "app/launch/options.h"
#include "engine/scene/scene.h"

namespace Kivra::App {

/// The platform's adapters and the watch on slow frames. On the simulated headset also the nodes "LeftHandPuppet" and
/// "RightHandPuppet", through which a controller drives the hands.
void AddPlatform(Engine::Scene& scene, DeviceChoice device);

}  // namespace Kivra::App
