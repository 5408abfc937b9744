#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// The anchor, game and drawing services with what they need: an anchor's visual, a guardian's blueprint, a default
/// play area and the objects that can be placed. There is no anchor and no guardian yet.
void AddRoomServices(Engine::Scene& scene);

}  // namespace Kivra::App
