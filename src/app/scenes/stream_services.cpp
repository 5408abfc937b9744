/*
 * Adds the services for rendered views and for hands. The first gets a blueprint of a camera with
 * its own background canvas, on which a picture can stand behind what that camera renders.
 */
#include "app/scenes/stream_services.h"

#include "app/scenes/viewpoint.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/images.h"
#include "scene_services/hands/hand_skeleton_service.h"
#include "scene_services/render/render_service.h"

namespace Kivra::App {
namespace {

using namespace Engine;

Node& CreateRenderCameraBlueprint(Scene& scene) {
    Node& node = scene.CreateBlueprint("RenderCamera");
    auto& camera = node.AddComponent<Camera>();
    // A sky would compete with the picture that is meant to fill the background.
    camera.ShowsSky = false;
    Node& background = node.CreateChild("CameraPicture");
    auto& canvas = background.AddComponent<Canvas>();
    canvas.Space = CanvasSpace::Background;
    // Ties the canvas to the camera of this blueprint rather than to the scene's main one.
    canvas.WorldCamera = camera;
    background.CreateChild("Picture").AddComponent<RawImage>();
    return node;
}

}  // namespace

void AddStreamServices(Scene& scene) {
    auto& render = scene.CreateNode("RenderService").AddComponent<Stage::SDK::RenderService>();
    render.RenderCameraBlueprint = CreateRenderCameraBlueprint(scene);
    // Clears one layer's bit and keeps the rest of the default mask. With the scenery drawn, its
    // walls and floor would cover the camera's picture.
    render.RenderCameraCullingMask &= ~LayerBit(SceneryLayer(scene));
    scene.CreateNode("HandSkeletonService").AddComponent<Stage::SDK::HandSkeletonService>();
}

}  // namespace Kivra::App
