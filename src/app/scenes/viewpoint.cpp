/*
 * Creates the main camera 1.6 m up and 3 m back, aims it at a point 1 m above the origin and makes
 * it steerable.
 */
#include "app/scenes/viewpoint.h"

#include "engine/render/fly_camera.h"

namespace Kivra::App {

using namespace Engine;

Camera& AddViewpoint(Scene& scene) {
    Camera& camera = CreateMainCamera(scene, {0, 1.6f, -3});
    camera.GetNode().LookAt({0, 1, 0});
    camera.GetNode().AddComponent<FlyCamera>();
    return camera;
}

}  // namespace Kivra::App
