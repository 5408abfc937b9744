/*
 * Lets hands light, take and drop the stands of the shelf, with the server deciding what all
 * headsets see. A touch goes to the server, which lights every copy. A grab asks the server for
 * ownership, and OnOwnerChanged reacts when that passes on or comes back. Once dropped, the stand
 * falls on the server, whose collisions lead to the reset. SetPhysics switches layer, motion and
 * colliders for all of these states. SetCharacter must have run before a hand can do anything,
 * because it connects the hand's events.
 */
#include "demo/room/shelf/character_selection_stand.h"

#include <algorithm>
#include <utility>

#include "demo/common/core/component_logging.h"
#include "demo/common/core/locate_field_objects.h"
#include "demo/common/extensions/node_extensions.h"
#include "demo/room/scene_names.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Tavro::Components {

using namespace Common;
using namespace Engine;
using Stand = CharacterSelectionStand;

namespace {

constexpr float kSecondsOnFloor = 2;

}  // namespace

void StandCollisionEvent::OnCollisionEnter(Collider& other) {
    const std::string tag = other.GetNode().Tag();
    if (tag == Tags::kFloor) OnFloorCollision.Invoke();
    if (tag == Tags::kShelf) OnShelfCollision.Invoke();
}

void Stand::Describe(Members& members) {
    members.Field("Character", &Stand::Character);
    members.Field("CharacterRoot", &Stand::CharacterRoot);
    members.Field("SelectionCylinder", &Stand::SelectionCylinder);
    members.Field("Audio", &Stand::Audio);
    members.Field("Grabbable", &Stand::Grabbable);
    members.Field("Proximity", &Stand::Proximity);
    members.Property("HasCharacter", &Stand::HasCharacter);
}

// Any client may touch or grab, since a resting stand belongs to the server. Releasing is left to
// the owner, so a headset that has lost the stand to a later grab cannot drop it for the new
// holder.
void Stand::DeclareCalls(RemoteCalls& calls) {
    calls.Add("BroadcastProximityTriggered", &Stand::BroadcastProximityTriggered, Caller::AnyClient);
    calls.Add("BroadcastProximityRemoved", &Stand::BroadcastProximityRemoved, Caller::AnyClient);
    calls.Add("ActivateHighlight", &Stand::ActivateHighlight, Caller::Server);
    calls.Add("DeactivateHighlight", &Stand::DeactivateHighlight, Caller::Server);
    calls.Add("BroadcastCharacterGrab", &Stand::BroadcastCharacterGrab, Caller::AnyClient);
    calls.Add("HandleOtherGrabbedCharacter", &Stand::HandleOtherGrabbedCharacter, Caller::Server);
    calls.Add("BroadcastCharacterReleased", &Stand::BroadcastCharacterReleased, Caller::Owner);
    calls.Add("FloorCollisionReaction", &Stand::FloorCollisionReaction, Caller::Server);
    calls.Add("ResetStandReaction", &Stand::ResetStandReaction, Caller::Server);
}

void Stand::SetCharacter(Node& character) {
    // Thrown before anything is changed, so the first figure, the names and the listeners stay as
    // they are.
    if (HasCharacter()) throw OperationCanceledError(GetNode().Name() + ": already contains a character!");
    LogMessage(*this, "SettingCharacter: {0}", character.Name());
    GetNode().SetName("Stand_" + character.Name());
    GetNode().Parent()->SetName("StandPivot_" + character.Name());

    Character = character;
    character.SetParent(CharacterRoot, Keep::LocalPose);
    ResetLocal(character);

    Proximity = GetNode().GetComponent<HandProximityEvent>();
    Proximity->OnProximityEnter.AddListener(this, &Stand::SendProximityTriggered);
    Proximity->OnProximityExitAll.AddListener(this, &Stand::SendProximityRemoved);
    // Until this is set IsFree answers no, which keeps StandGrabber away from a stand without a
    // figure.
    Grabbable = GetNode().AddComponent<HandGrabbable>();
    Grabbable->OnGrabbed.AddListener(this, &Stand::SendCharacterGrab);
}

void Stand::Start() {
    LocateFieldObjects::LocateFields(*this);
    _body = GetNode().GetComponent<RigidBody>();
    _audioSource = GetNode().GetComponent<AudioSource>();

    auto& collisions = GetNode().AddComponent<StandCollisionEvent>();
    collisions.OnFloorCollision.AddListener(this, &Stand::HandleFloorCollision);
    collisions.OnShelfCollision.AddListener(this, &Stand::HandleShelfCollision);

    SetActiveNullable(SelectionCylinder, true);
    SetHighlight(SelectionState::Selected);
    // Leaves the cylinder active but Off, the state in which SendProximityTriggered accepts a
    // touch.
    SetHighlight(SelectionState::Off);
}

void Stand::PlaySound(const SharedClip& clip) {
    if (!clip || !_audioSource) return;
    _audioSource->Clip = clip;
    _audioSource->Play();
}

// Touching

SelectionState Stand::Highlight() const {
    // A stand without a cylinder reads as Off, so no touch is turned away as already lit.
    return SelectionCylinder ? SelectionCylinder->CurrentState() : SelectionState::Off;
}

void Stand::SetHighlight(SelectionState state) {
    if (SelectionCylinder) SelectionCylinder->SetCurrentState(state);
}

void Stand::SendProximityTriggered(const Ref<Node>&) {
    // A lit stand ignores further touches, whichever headset lit it.
    if (Highlight() != SelectionState::Off) return;
    OnSelected.Invoke();
    _isLitFromHere = IsClient();
    if (IsClient()) CallServer(&Stand::BroadcastProximityTriggered);
}

void Stand::SendProximityRemoved() {
    // How fast the server answers must not matter: the light neither goes out with the pulse of the touch that asked
    // for it, nor stays on because the hand had left before it came.
    if (_isLitFromHere && Proximity && Proximity->IsOccupied()) return;
    // The flag is cleared in any case. If the hand leaves before the server has answered, the
    // light still reads Off, but the flag was set and the request to darken goes out all the same.
    // Without the flag, only a lit stand goes on.
    if (!std::exchange(_isLitFromHere, false) && Highlight() != SelectionState::Selected) return;
    if (IsClient()) {
        CallServer(&Stand::BroadcastProximityRemoved);
    } else {
        DeactivateHighlight();
    }
}

void Stand::BroadcastProximityTriggered() {
    // The server lights its own copy, then those of the clients. The headset that asked is lit by
    // this answer too.
    ActivateHighlight();
    CallClients(&Stand::ActivateHighlight);
}

void Stand::BroadcastProximityRemoved() {
    DeactivateHighlight();
    CallClients(&Stand::DeactivateHighlight);
}

void Stand::ActivateHighlight() {
    PlaySound(Audio.Touched);
    SetHighlight(SelectionState::Selected);
}

void Stand::DeactivateHighlight() { SetHighlight(SelectionState::Off); }

// Grabbing

bool Stand::IsFree() const {
    // On a headset the layer tells a falling stand from a resting one: the owner is the server
    // again as soon as the stand is let go, but the layer stays Dynamic until ResetStandReaction.
    return Grabbable && !Grabbable->IsGrabbed() && OwnerId() == kServerId &&
           GetNode().Layer() == GetScene().LayerIndex(Layers::kInteractive);
}

void Stand::SendCharacterGrab(const Ref<HandSkeleton>&) {
    LogMessage(*this, "Send: CharacterGrab");
    // The two listeners take turns, so each grab is followed by one release; SendCharacterReleased
    // swaps them back.
    Grabbable->OnGrabbed.RemoveListener(this, &Stand::SendCharacterGrab);
    Grabbable->OnReleased.AddListener(this, &Stand::SendCharacterReleased);
    PlaySound(Audio.Selected);
    if (IsClient()) CallServer(&Stand::BroadcastCharacterGrab, ClientId());
}

void Stand::SendCharacterReleased(const Ref<HandSkeleton>&) {
    LogMessage(*this, "Send: CharacterReleased");
    Grabbable->OnGrabbed.AddListener(this, &Stand::SendCharacterGrab);
    Grabbable->OnReleased.RemoveListener(this, &Stand::SendCharacterReleased);
    if (!IsClient()) return ReturnToPivot();
    // The server left this headset out when it told the others of the grab, so its copy stops
    // being solid and simulated only now.
    HandleOtherGrabbedCharacter();
    CallServer(&Stand::BroadcastCharacterReleased, ClientId());
}

void Stand::BroadcastCharacterGrab(Engine::ClientId clientId) {
    if (!VerifySender(clientId)) return;
    LogMessage(*this, "Broadcasting: CharacterGrab");
    // A headset that has joined since the fall may pick the stand up, and must not have it snatched away.
    StopRoutine(_reset);
    // The stopped routine cannot reach its own last line. Were the flag left set,
    // HandleFloorCollision would ignore every later fall.
    _handlingFloorCollision = false;
    GetNetworkObject().SetOwner(clientId);
    // The server's copy must not fall or collide while a headset holds the stand.
    HandleOtherGrabbedCharacter();
    CallClientsExcept(clientId, &Stand::HandleOtherGrabbedCharacter);
}

void Stand::HandleOtherGrabbedCharacter() {
    LogMessage(*this, "Handling: OtherGrabbedCharacter");
    SetPhysics(Layers::kDynamic, true, false);
}

void Stand::BroadcastCharacterReleased(Engine::ClientId clientId) {
    if (!VerifySender(clientId)) return;
    LogMessage(*this, "BroadcastCharacterReleased");
    // The fall is not started here: the change of owner brings it about in OnOwnerChanged.
    GetNetworkObject().SetOwner(kServerId);
}

// Settles who keeps the stand. If clients 2 and 5 grab at once and the server grants 2 and then 5,
// client 2 sees itself as the previous owner and lets go, while client 5 sees 2 there and holds
// on.
void Stand::OnOwnerChanged(Engine::ClientId previous) {
    const bool isHeldHere = Grabbable && Grabbable->IsGrabbed();
    if (IsServer()) {
        // It falls alike whether its holder has let go or has left the room.
        if (OwnerId() == kServerId) SetPhysics(Layers::kInteractive, false, true);
    } else if (isHeldHere) {
        // Of two headsets that grab at once, the later one keeps it.
        if (previous == ClientId() && OwnerId() != kServerId) Grabbable->ReleaseObject(Grabbable->GrabbingHandSkeleton);
    } else if (!IsClient()) {
        // Neither server nor client, so no one else will bring the stand home.
        ReturnToPivot();
    }
}

// Falling

void Stand::HandleShelfCollision() {
    if (!IsServer()) return;
    LogMessage(*this, "HandleShelfCollision");
    // Only the headsets are reset, which makes the stand free to take again. The server's copy
    // stays under physics and so keeps lying on the shelf.
    CallClients(&Stand::ResetStandReaction);
}

void Stand::HandleFloorCollision() {
    // A stand that bounces hits the floor several times; only the first hit starts the routine,
    // and the flag holds off the rest.
    if (!IsServer() || std::exchange(_handlingFloorCollision, true)) return;
    _reset = StartRoutine(ResetAfterFall());
}

Routine Stand::ResetAfterFall() {
    CallClients(&Stand::FloorCollisionReaction);
    co_await Seconds{kSecondsOnFloor};
    ReturnToPivot();
    co_await NextFrame{};
    // The server may have stopped during the wait, and then there are no clients to call.
    if (IsServer()) CallClients(&Stand::ResetStandReaction);
    _handlingFloorCollision = false;
}

void Stand::FloorCollisionReaction() { PlaySound(Audio.HitGround); }

void Stand::ResetStandReaction() {
    SetPhysics(Layers::kInteractive, true, true);
    if (!_body) return;
    _body->UseGravity = true;
    // Clears the motion of the last fall, so that it does not carry over into the next.
    _body->Velocity = _body->AngularVelocity = kZero;
}

void Stand::ReturnToPivot() {
    // The body is made kinematic before it is moved, so physics no longer drives it when it
    // reaches the pivot.
    ResetStandReaction();
    ResetLocal(GetNode());
}

void Stand::SetPhysics(const char* layer, bool isKinematic, bool isSolid) {
    SetLayer(GetNode(), layer);
    if (_body) _body->IsKinematic = isKinematic;
    for (const Ref<Collider>& collider : GetNode().GetComponents<Collider>()) {
        // Triggers stay on, so hands are still noticed while the solid colliders are off.
        if (!collider->IsTrigger) collider->SetEnabled(isSolid);
    }
}

void StandGrabber::Describe(Members& members) { members.Field("Toucher", &StandGrabber::Toucher); }

void StandGrabber::Awake() {
    GetNode().GetComponent<HandGrab>()->OnGrabCaptured.AddListener(this, &StandGrabber::Grab);
}

void StandGrabber::Grab(const Ref<HandSkeleton>& hand) {
    std::vector<Ref<Stand>> stands = GetScene().FindComponents<Stand>();
    std::erase_if(stands, [this](const Ref<Stand>& stand) {
        // Proximity is tested before it is used, and IsFree has already made sure of Grabbable for
        // the grab below.
        return !stand->IsFree() || !stand->Proximity || !stand->Proximity->Contains(Toucher);
    });
    // Squared lengths give the same order as lengths: 0.1 and 0.2 compare as 0.01 and 0.04.
    const auto nearest = std::ranges::min_element(stands, {}, [this](const Ref<Stand>& stand) {
        return LengthSquared(stand->GetNode().Position() - Toucher->Position());
    });
    // With no stand in reach the list is empty, min_element returns its end, and the hand takes
    // nothing.
    if (nearest != stands.end()) (*nearest)->Grabbable->PerformGrab(hand);
}

}  // namespace Kivra::Tavro::Components
