#pragma once

#include "app/launch/options.h"
#include "engine/scene/scene.h"

namespace Kivra::App {

/// Fills `scene` with the chosen scene's nodes, components and values. Call it inside Scene::Load; the components
/// then wake, and are updated, in the order in which they are added.
void BuildScene(Engine::Scene& scene, SceneChoice choice, DeviceChoice device);

}  // namespace Kivra::App
