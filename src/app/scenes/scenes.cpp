#include "app/scenes/scenes.h"

#include "app/scenes/viewpoint.h"

namespace Kivra::App {

void BuildScene(Engine::Scene& scene, [[maybe_unused]] SceneChoice choice, [[maybe_unused]] DeviceChoice device) {
    AddViewpoint(scene);
    AddFloor(scene);
    scene.CreateNode("Runtime");
}

}  // namespace Kivra::App
