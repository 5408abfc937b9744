#pragma once

#include "demo/common/core/stage_event.h"
#include "demo/room/hands/hand_grab.h"
#include "engine/physics/rigid_body.h"

namespace Kivra::Tavro::Components {

/// Makes its node follow the hand that has grabbed it, from wherever it was taken, until that hand lets go or is gone.
/// A rigid body on the node has no gravity meanwhile, and is let go of at rest.
class HandGrabbable final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::HandSkeleton> GrabbingHandSkeleton;
    Engine::Ref<Engine::TrackedHand> GrabbingHand;

    Common::StageEventClassT<Engine::Ref<Engine::HandSkeleton>> OnGrabbed;
    Common::StageEventClassT<Engine::Ref<Engine::HandSkeleton>> OnReleased;

    bool IsGrabbed() const { return _isGrabbed; }
    /// What a release pushes the body with: nothing, so a thing drops and cannot be thrown.
    Engine::Vec3 ReleaseForce() const { return Engine::kZero; }

    /// The hand's node needs a HandGrab. It takes the node from any hand that holds it.
    void PerformGrab(const Engine::Ref<Engine::HandSkeleton>& hand);
    void ReleaseObject(const Engine::Ref<Engine::HandSkeleton>& hand);

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Made again when it has gone with a hand.
    Engine::Node& TrackedNode();
    void StopListening();

    Engine::Ref<Engine::RigidBody> _body;
    /// Hangs on the grabbing wrist, where this node should be.
    Engine::Ref<Engine::Node> _trackedNode;
    Engine::Ref<HandGrab> _grab;
    bool _isGrabbed = false;
};

}  // namespace Kivra::Tavro::Components
