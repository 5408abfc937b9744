#pragma once

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace Kivra::App {

/// The main camera: at the eyes of somebody who stands a few metres from the origin and looks at what stands there.
Engine::Camera& AddViewpoint(Engine::Scene& scene);

/// The layer of floors, walls and whatever else stands in for the real room. Pictures that are drawn over a camera's
/// leave it out, or nothing of the real room would be seen.
inline int SceneryLayer(Engine::Scene& scene) { return scene.DefineLayer("Scenery"); }

}  // namespace Kivra::App
