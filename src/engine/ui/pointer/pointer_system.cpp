/*
 * Feeds a frame's input to the canvases. The mouse and each ray take the same path: cast against
 * the raycasters, move the tracker to the hit, then pass on the button, so that a press lands on
 * the target of this frame. All of them share one keyboard focus, which SetPressed hands over
 * whenever a pointer goes down.
 */
#include "engine/ui/pointer/pointer_system.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/device/input.h"

namespace Kivra::Engine {

void PointerSystem::Update() {
    const auto input = ThisInput();
    // Runs before the pointers, so a handler focused by this frame's press gets its first keys
    // next frame.
    UpdateKeyboard(*input);
    UpdateMouse(*input);
    for (RayPointer& ray : _rays) UpdateRay(ray);
    // A ray whose module is destroyed goes only once its aim is nowhere, after its tracker has
    // sent the cancel and the exit.
    _rays.remove_if([](const RayPointer& ray) {
        return !ray.Module && std::holds_alternative<std::monostate>(ray.Tracker.Record().AimedAt);
    });
    input->SetKeyboardTaken(_focus && _focus->WantsKeys());
}

void PointerSystem::UpdateKeyboard(const Input& input) {
    if (_focus && _focus->WantsKeys()) RunGuarded([&] { _focus->OnKeys(input); });
}

void PointerSystem::UpdateMouse(const Input& input) {
    _hasMouseStirred = _hasMouseStirred || input.MousePosition() != Vec2(0, 0);
    if (!_hasMouseStirred) return;

    const Aim aim = input.MousePosition();
    _mouse.Move(aim, Cast(aim, nullptr).value_or(CanvasHit{}).Target);
    _mouse.Scroll(input.Wheel());
    // For a quick click isDown is already false, so the tracker gets true and then false, and both
    // events go out.
    const bool isDown = input.IsDown(Key::MouseLeft);
    // In a slow frame the button may have gone both ways.
    if (input.WasPressed(Key::MouseLeft) && input.WasReleased(Key::MouseLeft)) SetPressed(_mouse, !isDown);
    SetPressed(_mouse, isDown);
}

void PointerSystem::UpdateRay(RayPointer& pointer) {
    const Ref<RayInputModule> module = pointer.Module;
    const std::optional<Ray> ray = module ? module->CurrentRay() : std::nullopt;
    const Ref<LaserPointer> laser = module ? module->Cursor : nullptr;
    const std::optional<CanvasHit> hit = ray ? Cast(*ray, laser ? &laser->GetNode() : nullptr) : std::nullopt;
    if (laser) laser->Show(ray, hit ? std::optional(hit->Distance) : std::nullopt);

    pointer.Tracker.Move(ray ? Aim(*ray) : Aim(), hit ? hit->Target : nullptr);
    SetPressed(pointer.Tracker, module && module->IsPressed);
}

std::optional<CanvasHit> PointerSystem::Cast(const Aim& aim, const Ref<Node>& laser) const {
    std::optional<CanvasHit> nearest;
    for (const Ref<CanvasRaycaster>& raycaster : _raycasters) {
        if (std::holds_alternative<Ray>(aim) && raycaster->Laser && raycaster->Laser != laser) continue;
        const std::optional<CanvasHit> hit = raycaster->Cast({.AimedAt = aim});
        // On equal distances the raycaster added later wins, as between two screen canvases at 0.
        if (hit && (!nearest || hit->Distance <= nearest->Distance)) nearest = hit;
    }
    return nearest;
}

void PointerSystem::SetPressed(PointerTracker& tracker, bool isPressed) {
    const Ref<Node> target = tracker.Record().Target;
    if (isPressed && !tracker.IsPressed()) {
        // An edit ends before the press that ends it is heard, so that a button finds the new value in place.
        const Ref<IKeyHandler> next = target ? target->Lineage().FirstComponent<IKeyHandler>() : nullptr;
        // The focus changes before the old handler is told. A press on nothing clears it; one on
        // the same handler keeps it without a loss.
        const Ref<IKeyHandler> previous = std::exchange(_focus, next);
        if (previous && previous != next) RunGuarded([&] { previous->OnFocusLost(); });
    }
    tracker.SetPressed(isPressed);
}

}  // namespace Kivra::Engine
