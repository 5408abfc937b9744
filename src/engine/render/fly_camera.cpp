#include "engine/render/fly_camera.h"

#include <algorithm>

#include "engine/reflection/members.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {
namespace {

constexpr float kHurry = 3;
constexpr float kMaxPitch = 89;

}  // namespace

void FlyCamera::Describe(Members& members) {
    members.Field("Speed", &FlyCamera::Speed);
    members.Field("DegreesPerPixel", &FlyCamera::DegreesPerPixel);
}

void FlyCamera::Update() {
    const auto input = ThisInput();
    // The motion of the frame in which the button went down may be the way to the place of the click.
    if (input->IsDown(Key::MouseRight) && !input->WasPressed(Key::MouseRight)) Look(input->MouseMotion());
    if (!input->IsKeyboardTaken()) Move(*input);
}

void FlyCamera::Look(const Vec2& pixels) {
    if (pixels == Vec2(0)) return;
    const Vec3 angles = ToEuler(GetNode().Rotation());
    const float pitch = std::remainder(angles.x, 360.0f) - pixels.y * DegreesPerPixel;
    GetNode().SetRotation(
        FromEuler({std::clamp(pitch, -kMaxPitch, kMaxPitch), angles.y + pixels.x * DegreesPerPixel, 0}));
}

void FlyCamera::Move(const Input& input) {
    const auto axis = [&](Key more, Key less) { return static_cast<float>(input.IsDown(more) - input.IsDown(less)); };
    const Vec3 wish(axis(Key::D, Key::A) + axis(Key::Right, Key::Left), axis(Key::E, Key::Q),
                    axis(Key::W, Key::S) + axis(Key::Up, Key::Down));
    if (wish == kZero) return;
    // Along the floor, wherever the eyes point: the camera stands for a head.
    Node& node = GetNode();
    const Quat heading = AngleAxis(ToEuler(node.Rotation()).y, kUp);
    const float distance = Speed * (input.IsDown(Key::Shift) ? kHurry : 1) * Time().Delta;
    node.SetPosition(node.Position() + heading * Normalize(wish) * distance);
}

}  // namespace Kivra::Engine
