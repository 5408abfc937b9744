#pragma once

#include <string_view>

#include "engine/scene/scene.h"

namespace Kivra::App {

/// Applies "Class.Member=value" to every component of that class, in the scene and in its blueprints. Throws
/// UsageError for a wrong form, class, member or value.
void SetSceneValue(Engine::Scene& scene, std::string_view assignment);

}  // namespace Kivra::App
