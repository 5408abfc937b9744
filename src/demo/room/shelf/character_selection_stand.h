#pragma once

#include <stdexcept>

#include "demo/common/core/stage_event.h"
#include "demo/room/hands/hand_grabbable.h"
#include "demo/room/hands/hand_proximity_event.h"
#include "engine/audio/audio_source.h"
#include "engine/hands/selection_cylinder.h"
#include "engine/multiuser/network_component.h"

namespace Kivra::Tavro::Data {

/// Any of them may be missing.
struct CharacterStandAudioPack {
    Engine::SharedClip Touched;
    Engine::SharedClip Selected;
    Engine::SharedClip HitGround;
};

}  // namespace Kivra::Tavro::Data

namespace Kivra::Tavro::Components {

class OperationCanceledError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Tells what its node has hit, by the other's tag.
class StandCollisionEvent final : public Engine::Component, public Engine::ICollisionListener {
public:
    Common::StageEventClass OnFloorCollision;
    Common::StageEventClass OnShelfCollision;

    void OnCollisionEnter(Engine::Collider& other) override;
};

/// A stand of the shelf, with the figure of one character. Touching it chooses that character on this headset, and the
/// server lights it on all. Whoever grabs it owns it; once let go it falls on the server, and two seconds after hitting
/// the floor it is back on its pivot, which is its parent. Without a server it stays dark, and goes home at once.
///
/// Its node needs a NetworkObject, a RigidBody, a solid collider, and a trigger with a HandProximityEvent.
class CharacterSelectionStand final : public Engine::NetworkComponent {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::Node> Character;
    Engine::Ref<Engine::Node> CharacterRoot;
    Engine::Ref<Engine::SelectionCylinder> SelectionCylinder;
    Data::CharacterStandAudioPack Audio;
    Engine::Ref<HandGrabbable> Grabbable;
    Engine::Ref<HandProximityEvent> Proximity;

    /// On the headset whose hand has touched it.
    Common::StageEventClass OnSelected;

    bool HasCharacter() const { return static_cast<bool>(Character); }
    Engine::ClientId ClientId() const { return LocalClientId(); }
    /// It has a figure, and nobody holds it or has just dropped it.
    bool IsFree() const;

    /// Also names the stand and its pivot after the figure. Throws OperationCanceledError for a second figure.
    void SetCharacter(Engine::Node& character);
    void PlaySound(const Engine::SharedClip& clip);

    // What a hand does on this headset.
    void SendProximityTriggered(const Engine::Ref<Engine::Node>& hand);
    void SendProximityRemoved();
    void SendCharacterGrab(const Engine::Ref<Engine::HandSkeleton>& hand);
    void SendCharacterReleased(const Engine::Ref<Engine::HandSkeleton>& hand);

    // What the stand hits. Only the server reacts.
    void HandleFloorCollision();
    void HandleShelfCollision();

    // The calls to the server. One that names another client than its sender is dropped.
    void BroadcastProximityTriggered();
    void BroadcastProximityRemoved();
    void BroadcastCharacterGrab(Engine::ClientId clientId);
    void BroadcastCharacterReleased(Engine::ClientId clientId);

private:
    void DeclareCalls(Engine::RemoteCalls& calls) override;
    void Start() override;
    void OnOwnerChanged(Engine::ClientId previous) override;

    // The calls to the headsets.
    void ActivateHighlight();
    void DeactivateHighlight();
    void HandleOtherGrabbedCharacter();
    void FloorCollisionReaction();
    void ResetStandReaction();

    Engine::Routine ResetAfterFall();
    void ReturnToPivot();
    void SetPhysics(const char* layer, bool isKinematic, bool isSolid);
    Engine::SelectionState Highlight() const;
    void SetHighlight(Engine::SelectionState state);

    Engine::Ref<Engine::RigidBody> _body;
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::RoutineId _reset{};
    bool _handlingFloorCollision = false;
    /// This headset has asked for the light, and not yet for its end.
    bool _isLitFromHere = false;
};

/// Lets the HandGrab on its node take the nearest free stand that Toucher is in.
class StandGrabber final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// The hand's node that is tagged "HandProximity".
    Engine::Ref<Engine::Node> Toucher;

private:
    void Awake() override;

    void Grab(const Engine::Ref<Engine::HandSkeleton>& hand);
};

}  // namespace Kivra::Tavro::Components
