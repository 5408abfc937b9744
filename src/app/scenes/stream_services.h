#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// The services that stream rendered views and the wearer's hands.
void AddStreamServices(Engine::Scene& scene);

}  // namespace Kivra::App
