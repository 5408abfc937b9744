#include "app/scenes/status_display.h"

#include "camera/camera_service.h"
#include "camera/ui/ui_manager.h"
#include "engine/ui/builders.h"

namespace Kivra::App {
namespace {

using namespace Engine;

/// Not one that takes pointers: there is nothing here to click.
Node& AddCanvas(Node& parent, std::string name, CanvasSpace space) {
    Node& node = parent.CreateChild(std::move(name));
    node.AddComponent<Canvas>().Space = space;
    return node;
}

}  // namespace

void AddStatusDisplay(Scene& scene) {
    constexpr Vec2 kLineSize{480, 28};
    Node& root = scene.CreateNode("UIManager");
    auto& display = root.AddComponent<Stage::SDK::UI::UIManager>();
    display.BackgroundCamera = Stage::SDK::CameraService::Instance()->MainCamera;
    display.Background =
        AddCanvas(root, "BackgroundCanvas", CanvasSpace::Background).CreateChild("Background").AddComponent<RawImage>();

    Node& screen = AddCanvas(root, "StatusCanvas", CanvasSpace::Overlay);
    display.ConnectionAttemptsText =
        Ui::AddPlainLabel(screen, "ConnectionAttemptsText", "", UiPlace::At({0, 0}, {16, 8}, kLineSize));
    display.VideoRecordingText =
        Ui::AddPlainLabel(screen, "VideoRecordingText", "", UiPlace::At({1, 0}, {-16, 8}, kLineSize));
    display.VideoRecordingText->Style.Horizontal = HorizontalAlignment::Right;
}

}  // namespace Kivra::App
