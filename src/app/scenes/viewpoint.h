#pragma once

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace Kivra::App {

/// The main camera: at the eyes of somebody who stands a few metres from the origin and looks at what stands there.
Engine::Camera& AddViewpoint(Engine::Scene& scene);

/// A tiled floor around the origin, one tile to the metre, under the scene's default light.
void AddFloor(Engine::Scene& scene);

}  // namespace Kivra::App
