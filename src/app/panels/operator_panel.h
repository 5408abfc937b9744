#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// The root "OperatorPanel": the server and its headsets along the left edge of the window, the settings along the
/// right, and the room between them. Call it while the scene loads. Needs the server's manager, its transport and a
/// skeleton consumer.
void AddOperatorPanel(Engine::Scene& scene);

}  // namespace Kivra::App
