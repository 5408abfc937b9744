#include "demo/room/hands/hand_grabbable.h"

#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Tavro::Components {

using namespace Engine;

void HandGrabbable::Describe(Members& members) {
    members.Field("GrabbingHandSkeleton", &HandGrabbable::GrabbingHandSkeleton);
    members.Field("GrabbingHand", &HandGrabbable::GrabbingHand);
    members.Property("IsGrabbed", &HandGrabbable::IsGrabbed);
    members.Property("ReleaseForce", &HandGrabbable::ReleaseForce);
}

void HandGrabbable::Awake() {
    _body = GetNode().GetComponent<RigidBody>();
    TrackedNode();
}

void HandGrabbable::OnDestroy() {
    if (_trackedNode) _trackedNode->Destroy();
}

Node& HandGrabbable::TrackedNode() {
    if (!_trackedNode) _trackedNode = GetScene().CreateNode(GetNode().Name() + "_Node");
    return *_trackedNode;
}

void HandGrabbable::PerformGrab(const Ref<HandSkeleton>& hand) {
    Node& wrist = *Extensions::FindBone(*hand, HandJoint::Wrist).Transform;
    GrabbingHandSkeleton = hand;
    GrabbingHand = hand->GetNode().GetComponent<TrackedHand>();
    StopListening();
    _grab = hand->GetNode().GetComponent<HandGrab>();
    _grab->OnGrabReleased.AddListener(this, &HandGrabbable::ReleaseObject);

    TrackedNode().SetParent(wrist);
    TrackedNode().SetPose(GetNode().GetPose());
    if (_body) _body->UseGravity = false;
    _isGrabbed = true;
    OnGrabbed.Invoke(hand);
}

void HandGrabbable::Update() {
    if (!_isGrabbed) return;
    if (!_trackedNode || !_grab || !_grab->IsRunning()) return ReleaseObject(GrabbingHandSkeleton);
    if (_body) _body->Velocity = _body->AngularVelocity = kZero;
    GetNode().SetPose(_trackedNode->GetPose());
}

void HandGrabbable::ReleaseObject(const Ref<HandSkeleton>& hand) {
    StopListening();
    if (_body) {
        _body->AddForce(ReleaseForce());
        _body->UseGravity = true;
    }
    _isGrabbed = false;
    OnReleased.Invoke(hand);
}

void HandGrabbable::StopListening() {
    if (_grab) _grab->OnGrabReleased.RemoveListener(this, &HandGrabbable::ReleaseObject);
}

}  // namespace Kivra::Tavro::Components
