#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// The consumer of object poses, with a blueprint for each type of thing that is tracked or replayed.
void AddTrackedObjects(Engine::Scene& scene);

}  // namespace Kivra::App
