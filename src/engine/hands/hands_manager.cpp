#include "engine/hands/hands_manager.h"

#include <utility>

#include "engine/device/input.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer/ray_input_module.h"

namespace Kivra::Engine {
namespace {

/// A hand that the mouse drives pinches with its button. The mouse is a pointer too, and one click must not be two.
bool IsMousePressing() {
    const auto input = ThisInput();
    return input->IsDown(Key::MouseLeft) || input->WasPressed(Key::MouseLeft);
}

Ref<RayInputModule> ModuleAimedBy(const Node& hand) {
    for (const Ref<RayInputModule>& module : hand.GetScene().FindComponents<RayInputModule>()) {
        if (module->RayNode && module->RayNode->IsInside(hand)) return module;
    }
    return nullptr;
}

}  // namespace

void HandsManager::Describe(Members& members) {
    members.Field("LeftHand", &HandsManager::LeftHand);
    members.Field("RightHand", &HandsManager::RightHand);
}

void HandsManager::Update() {
    Follow(LeftHand, _left);
    Follow(RightHand, _right);
}

void HandsManager::Follow(const Ref<TrackedHand>& hand, Pinch& pinch) {
    const bool isHeld = hand && hand->IsDataHighConfidence() && hand->IsFingerPinching(Finger::Index);
    if (isHeld == std::exchange(pinch.IsHeld, isHeld)) return;
    if (isHeld) pinch.Pressed = IsMousePressing() ? nullptr : ModuleAimedBy(hand->GetNode());
    if (pinch.Pressed) pinch.Pressed->IsPressed = isHeld;
}

}  // namespace Kivra::Engine
