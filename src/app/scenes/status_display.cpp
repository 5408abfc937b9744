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

/// In the middle, because the hand menu and the operator's panels have the corners.
PlainText& AddStatusLine(Node& screen, std::string name, float bottom) {
    PlainText& line = Ui::AddPlainLabel(screen, std::move(name), "", UiPlace::At({0.5f, 0}, {0, bottom}, {480, 28}));
    line.Style.Horizontal = HorizontalAlignment::Center;
    return line;
}

}  // namespace

void AddStatusDisplay(Scene& scene) {
    Node& root = scene.CreateNode("UIManager");
    auto& display = root.AddComponent<Stage::SDK::UI::UIManager>();
    display.BackgroundCamera = Stage::SDK::CameraService::Instance()->MainCamera;
    display.Background =
        AddCanvas(root, "BackgroundCanvas", CanvasSpace::Background).CreateChild("Background").AddComponent<RawImage>();

    Node& screen = AddCanvas(root, "StatusCanvas", CanvasSpace::Overlay);
    display.ConnectionAttemptsText = AddStatusLine(screen, "ConnectionAttemptsText", 8);
    display.VideoRecordingText = AddStatusLine(screen, "VideoRecordingText", 36);
}

}  // namespace Kivra::App
