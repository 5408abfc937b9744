#include "app/scenes/scenes.h"

namespace Kivra::App {

void BuildScene(Engine::Scene& scene, [[maybe_unused]] SceneChoice choice, [[maybe_unused]] DeviceChoice device) {
    scene.CreateNode("Runtime");
}

}  // namespace Kivra::App
