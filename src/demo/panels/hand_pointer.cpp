/*
 * Shows a hand's canvas while its tracking is good, and aims the ray of the input module.
 * PinchPointerManager makes the laser and the input module from blueprints and joins them;
 * PinchPointerModule then finds an input module and points it along a hand's pose. Both write the
 * same RayNode in Update, so the one that runs later decides the aim.
 */
#include "demo/panels/hand_pointer.h"

#include "demo/common/core/locate_field_objects.h"
#include "demo/common/core/lookups.h"
#include "engine/reflection/members.h"
#include "engine/ui/pointer/canvas_raycaster.h"

namespace Kivra::Tavro::UI {

using namespace Engine;

void HandUI::Describe(Members& members) {
    members.Field("Hand", &HandUI::Hand);
    members.Field("HandUICanvas", &HandUI::HandUICanvas);
}

void HandUI::Awake() {
    Common::LocateFieldObjects::LocateFields(*this);
    // Comes after the binding by name, so the hand found upwards replaces whatever was bound to
    // this field.
    Hand = GetNode().Lineage().FirstComponent<TrackedHand>();
}

// The canvas must not be on this component's node or above it: hiding it would stop this update,
// and it could not be shown again.
void HandUI::Update() { HandUICanvas->GetNode().SetActive(Hand && Hand->IsTracked() && Hand->IsDataValid()); }

void PinchPointerManager::Describe(Members& members) {
    members.Field("LeftHand", &PinchPointerManager::LeftHand);
    members.Field("RightHand", &PinchPointerManager::RightHand);
    members.Field("Pointer", &PinchPointerManager::Pointer);
    members.Field("InputModule", &PinchPointerManager::InputModule);
    members.Field("PointerBehaviour", &PinchPointerManager::PointerBehaviour);
}

void PinchPointerManager::Start() {
    Scene& scene = GetScene();
    _fakePointer = scene.CreateNode("FakePointer");
    // The field changes here from blueprint to copy. The input module and the raycaster below must
    // get the copy, so this step precedes them.
    Pointer = scene.Instantiate(Pointer->GetNode(), {.Parent = GetNode()}).GetComponent<LaserPointer>();
    Pointer->Behaviour = PointerBehaviour;
    InputModule = scene.Instantiate(InputModule->GetNode(), {.Parent = GetNode()}).GetComponent<RayInputModule>();
    InputModule->Cursor = Pointer;
    InputModule->RayNode = _fakePointer;
    if (const auto raycaster = GetNode().FindComponent<CanvasRaycaster>(Search::IncludeInactive)) {
        raycaster->Laser = Pointer->GetNode();
    }
}

bool PinchPointerModule::RaycastReady(const Ref<TrackedHand>& hand) {
    return hand && hand->IsTracked() && hand->IsDataValid() && hand->IsPointerPoseValid();
}

void PinchPointerModule::Start() {
    _hands = Common::GetSceneComponent<HandsManager>(*this);
    // A module that PinchPointerManager copies exists only after that component's Start, so it is
    // found here only if that ran earlier.
    _inputModule = GetNode().FindComponent<RayInputModule>();
}

void PinchPointerModule::Update() {
    // Until the hands are ready the RayNode is left as it is, so an aim set elsewhere stays in
    // force.
    if (!_hands || !_hands->IsInitialized()) return;
    // The left hand is a fallback that has not been tested yet, hence the second check below. If
    // neither is ready, the RayNode becomes null.
    const Ref<TrackedHand> hand = RaycastReady(RightHand()) ? RightHand() : LeftHand();
    _inputModule->RayNode = RaycastReady(hand) ? Ref<Node>(hand->PointerPose()) : nullptr;
}

}  // namespace Kivra::Tavro::UI
