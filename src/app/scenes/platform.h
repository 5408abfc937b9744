#pragma once

#include "app/launch/options.h"
#include "engine/scene/scene.h"

namespace Kivra::App {

/// What ties a scene to its device. On the simulated headset that includes the nodes "LeftHandPuppet" and
/// "RightHandPuppet", through which a controller drives the hands.
void AddPlatform(Engine::Scene& scene, DeviceChoice device);

}  // namespace Kivra::App
