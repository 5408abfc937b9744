#include "devices/simulated/tracking/simulated_hands.h"

#include "engine/device/devices.h"
#include "engine/device/input.h"
#include "engine/reflection/members.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace Kivra::Devices {
namespace {

using namespace Engine;

/// Of a scene without a main camera.
constexpr Pose kStandingHead{.Position = {0, 1.6f, 0}};
/// From the eyes to the fingertips of the hand that follows the mouse, in metres.
constexpr float kReach = 0.55f;

Gesture GestureOf(bool isPinching, bool isFist) {
    return isPinching ? Gesture::Pinch : (isFist ? Gesture::Fist : Gesture::Open);
}

HandState RestingHand(HandSide side, const Pose& head) {
    const float outwards = side == HandSide::Right ? 1 : -1;
    const Vec3 position(0.17f * outwards, -0.2f, 0.4f);
    const Quat rotation = FromEuler({-25, -10 * outwards, -20 * outwards});
    return ShapeHand(side, {.Wrist = {head.Position + head.Rotation * position, head.Rotation * rotation}});
}

/// Its pointer is the mouse's own ray, so that it points at what is under the mouse however far away that is.
HandState HandAtMouse(const Camera& camera, const Input& input) {
    const Node& head = camera.GetNode();
    const Vec3 direction = camera.ScreenPointToRay(input.MousePosition()).Direction;
    const Pose pointer{head.Position() + direction * kReach, LookRotation(direction, head.Up())};
    // Reaching in from the lower right, it does not hide what it points at.
    const Quat rotation = pointer.Rotation * FromEuler({-55, -25, -25});
    // A click that is over within one frame still pinches for that frame.
    const bool isPinching = input.IsDown(Key::MouseLeft) || input.WasPressed(Key::MouseLeft);
    HandState hand =
        ShapeHand(HandSide::Right, {.Wrist = {pointer.Position - rotation * PinchPoint(HandSide::Right), rotation},
                                    .Gesture = GestureOf(isPinching, input.IsDown(Key::MouseMiddle))});
    hand.Pointer = pointer;
    return hand;
}

}  // namespace

HandState SimulatedHands::GetHand(HandSide side) {
    if (const auto& posture = _driven.at(static_cast<std::size_t>(side))) return ShapeHand(side, *posture);
    const Ref<Camera> camera = Camera::Main(Scene::Current());
    if (!camera) return RestingHand(side, kStandingHead);
    const auto input = ThisInput();
    if (side == HandSide::Right && input->MousePosition() != Vec2(0)) return HandAtMouse(*camera, *input);
    return RestingHand(side, camera->GetNode().GetPose());
}

void SimulatedHands::Drive(HandSide side, const std::optional<HandPosture>& posture) {
    _driven.at(static_cast<std::size_t>(side)) = posture;
}

void HandPuppet::Describe(Members& members) {
    members.Field("Side", &HandPuppet::Side);
    members.Field("IsDriving", &HandPuppet::IsDriving);
    members.Field("IsPinching", &HandPuppet::IsPinching);
    members.Field("IsFist", &HandPuppet::IsFist);
    members.Field("Confidence", &HandPuppet::Confidence);
}

void HandPuppet::Update() {
    if (!IsDriving) return Drive(std::nullopt);
    Drive(HandPosture{GetNode().GetPose(), GestureOf(IsPinching, IsFist), Confidence});
}

void HandPuppet::Drive(const std::optional<HandPosture>& posture) {
    if (!posture && !_hasHand) return;
    _hasHand = posture.has_value();
    const auto hands = std::dynamic_pointer_cast<SimulatedHands>(FindDevice<IHandTracking>());
    if (hands) hands->Drive(Side, posture);
}

}  // namespace Kivra::Devices
