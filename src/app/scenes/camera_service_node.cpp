/*
 * Creates the camera service's node, hands it the main camera and a generated card as its picture
 * for when there is no feed.
 */
#include "app/scenes/camera_service_node.h"

#include <utility>

#include "camera/camera_service.h"

namespace Kivra::App {
namespace {

using namespace Engine;

/// A dark card, crossed out: what a controller sees of a machine without a camera.
TexturePtr MakeNoFeedCard() {
    constexpr int kWidth = 640;
    constexpr int kHeight = 360;
    Image card(kWidth, kHeight, Engine::Color{0.1f, 0.1f, 0.12f});
    for (int x = 0; x < kWidth; ++x) {
        // Integer division spreads 360 rows over 640 columns: x = 320 gives 180 and the last
        // column, 639, gives 359, so y and its mirror stay inside the card.
        const int y = x * kHeight / kWidth;
        for (const int row : {y, kHeight - 1 - y}) card.SetPixel(x, row, {0.5f, 0.5f, 0.55f});
    }
    return std::make_shared<Texture>(std::move(card));
}

}  // namespace

void AddCameraService(Scene& scene) {
    auto& service = scene.CreateNode("CameraService").AddComponent<Stage::SDK::CameraService>();
    // Of several cameras with the main tag, the last one found wins; with none, MainCamera keeps
    // its default.
    for (const Ref<Camera>& camera : scene.FindComponents<Camera>()) {
        if (camera->GetNode().Tag() == kMainCameraTag) service.MainCamera = camera;
    }
    service.NoFeedDefault = MakeNoFeedCard();
}

}  // namespace Kivra::App
