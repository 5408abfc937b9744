#pragma once

#include "engine/hands/hands_manager.h"
#include "engine/hands/tracked_hand.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/pointer/ray_input_module.h"

namespace Kivra::Tavro::UI {

/// Shows a canvas only while the hand that it hangs on is tracked.
class HandUI final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// Found when it wakes, on its own node or the nearest above that has one.
    Engine::Ref<Engine::TrackedHand> Hand;
    Engine::Ref<Engine::Canvas> HandUICanvas;

private:
    void Awake() override;
    void Update() override;
};

/// Sets up the ray that operates world canvases, and aims it along the right hand's node.
class PinchPointerManager final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// The left is not used. Without a right the ray rests on a node called "FakePointer".
    Engine::Ref<Engine::Node> LeftHand;
    Engine::Ref<Engine::Node> RightHand;
    /// Blueprints, until it starts and replaces them by copies below its node.
    Engine::Ref<Engine::LaserPointer> Pointer;
    Engine::Ref<Engine::RayInputModule> InputModule;
    Engine::BeamBehaviour PointerBehaviour = Engine::BeamBehaviour::On;

private:
    void Start() override;
    void Update() override { InputModule->RayNode = RightHand ? RightHand : _fakePointer; }

    Engine::Ref<Engine::Node> _fakePointer;
};

/// Aims the input module on its node, or below it, along the pointer pose of a hand that is ready; the right one by
/// preference. Added after a PinchPointerManager, it has the last word.
class PinchPointerModule final : public Engine::Component {
public:
    static bool RaycastReady(const Engine::Ref<Engine::TrackedHand>& hand);

    Engine::Ref<Engine::TrackedHand> LeftHand() const { return _hands->LeftHand; }
    Engine::Ref<Engine::TrackedHand> RightHand() const { return _hands->RightHand; }

private:
    void Start() override;
    void Update() override;

    Engine::Ref<Engine::HandsManager> _hands;
    Engine::Ref<Engine::RayInputModule> _inputModule;
};

}  // namespace Kivra::Tavro::UI
