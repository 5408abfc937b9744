#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// The remote scene control, with the blueprints that a controller can instantiate: "Ball", "Crate", "Pillar", "Screen"
/// and "Axes".
void AddStageService(Engine::Scene& scene);

/// Keeps the anchor service's settings equal on every device, so that a guardian stays up equally long for everyone.
void AddFieldMirror(Engine::Scene& scene);

}  // namespace Kivra::App
