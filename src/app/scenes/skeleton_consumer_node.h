#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// Adds the SkeletonConsumer, on a node of that name, with the installation's characters.
void AddSkeletonConsumer(Engine::Scene& scene);

}  // namespace Kivra::App
