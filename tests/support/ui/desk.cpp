/*
 * Plays a user's mouse and keyboard into a scene by changing one shared Input and stepping after
 * each change. Longer gestures are chains of the short ones, so they cost several frames: Click
 * takes three, one each to move, press and release.
 */
#include "support/ui/desk.h"

#include "engine/device/devices.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/ui_rect.h"

namespace Kivra::Testing {

using namespace Engine;

Desk::Desk(Scene& scene) : _scene(scene), _installed(InstallDevice<Input>(_input)) {}

void Desk::Step() {
    _scene.Step();
    // The scene steps first, so it runs with the new input before the input advances to its next
    // frame.
    _input->NextFrame();
}

Vec2 Desk::PixelOf(Node& node, const Vec2& fraction) const {
    Canvas& canvas = *Canvas::Holding(node);
    canvas.Arrange();
    const Vec3 world = node.TransformPoint({node.GetComponent<UiRect>()->Area().At(fraction), 0});
    if (canvas.Space == CanvasSpace::World) return Camera::Main(_scene)->WorldToScreenPoint(world);
    // Canvas-local coordinates are shifted by half the screen: on 800 by 600, local (0, 0) becomes
    // pixel (400, 300).
    return Vec2(canvas.GetNode().InverseTransformPoint(world)) + Vec2(ScreenSize()) / 2.0f;
}

void Desk::MoveTo(const Vec2& pixel) {
    _input->MoveMouse(pixel);
    Step();
}

void Desk::Press(Key key) {
    _input->Press(key);
    Step();
}

void Desk::Release(Key key) {
    _input->Release(key);
    Step();
}

void Desk::Tap(Key key) {
    Press(key);
    Release(key);
}

void Desk::Click(Node& node, const Vec2& fraction) {
    MoveTo(PixelOf(node, fraction));
    Tap(Key::MouseLeft);
}

void Desk::Drag(const Vec2& from, const Vec2& to) {
    MoveTo(from);
    Press();
    MoveTo((from + to) / 2.0f);
    MoveTo(to);
    Release();
}

void Desk::TurnWheel(float notches) {
    _input->TurnWheel(notches);
    Step();
}

void Desk::Type(std::string_view text) {
    _input->Type(text);
    Step();
}

void Desk::Edit(Node& input, std::string_view text) {
    Click(input);
    Tap(Key::Backspace);
    Type(text);
    Tap(Key::Enter);
}

}  // namespace Kivra::Testing
