/*
 * Detects a grab in two ways, by an index pinch and by the middle fingertip reaching the palm, and
 * reports both through the same two events. Initialize hangs a trigger sphere on the fingertip and
 * another on a generated palm node. GrabPalm on the palm turns contact with that fingertip into
 * callbacks to HandGrab, while Update polls the pinch. Awake has to find the hand and its skeleton
 * before Initialize uses them.
 */
#include "demo/room/hands/hand_grab.h"

#include <utility>

#include "demo/common/core/component_logging.h"
#include "demo/common/core/generate_entity.h"
#include "demo/common/core/lookups.h"
#include "demo/common/extensions/node_extensions.h"
#include "demo/room/hands/physics_extensions.h"
#include "demo/room/scene_names.h"
#include "engine/reflection/members.h"

namespace Kivra::Tavro {

using namespace Common;
using namespace Engine;

const HandBone& Extensions::FindBone(const HandSkeleton& handSkeleton, HandJoint boneId) {
    for (const HandBone& bone : handSkeleton.Bones()) {
        if (bone.Id == boneId) return bone;
    }
    // Callers use the result without a check, so a skeleton that lacks the bone, or has no bones
    // yet, ends in this exception.
    throw NullReferenceError("expected object of " + ShortTypeName<HandBone>() + " but entry was null");
}

Node& Utilities::GeneratePalm::Perform(const HandSkeleton& handSkeleton) {
    const std::string side = EnumName(handSkeleton.Type());
    Log::Info("GeneratingPalm: Hand=" + side);
    Node& wrist = *Extensions::FindBone(handSkeleton, HandJoint::Wrist).Transform;
    const Node& knuckle = *Extensions::FindBone(handSkeleton, HandJoint::MiddleProximal).Transform;
    Node& palm = wrist.CreateChild(side + "Palm");
    // Halfway between the two joints: with the wrist at (0, 0, 0) and the knuckle at (0, 0, 0.1),
    // the palm is at (0, 0, 0.05). It is placed once, and as a child of the wrist it moves with it
    // from then on.
    palm.SetPosition(Lerp(wrist.Position(), knuckle.Position(), 0.5f));
    return palm;
}

namespace Components {

using namespace Tavro::Extensions;

GrabPalm& GrabPalm::SetTarget(Ref<Node> target) {
    _target = std::move(target);
    return *this;
}

GrabPalm& GrabPalm::ResetEvents() {
    // Empties both the listener list and OnRaised, so it belongs before the Add calls in a chain;
    // after them it would drop what they added.
    for (StageEventClass* event : {&OnTriggerCapture, &OnTriggerRelease}) event->RemoveAllListeners().OnRaised.Clear();
    return *this;
}

GrabPalm& GrabPalm::AddCaptureListener(std::function<void()> callback) {
    OnTriggerCapture.AddListener(std::move(callback));
    return *this;
}

GrabPalm& GrabPalm::AddReleaseListener(std::function<void()> callback) {
    OnTriggerRelease.AddListener(std::move(callback));
    return *this;
}

void GrabPalm::OnTriggerEnter(Collider& other) {
    // Compares the node itself, so the other hand's fingertip or a passing object raises nothing.
    if (_target == &other.GetNode()) OnTriggerCapture.Invoke();
}

void GrabPalm::OnTriggerExit(Collider& other) {
    if (_target == &other.GetNode()) OnTriggerRelease.Invoke();
}

void HandGrab::Describe(Members& members) {
    members.Field("IsPinching", &HandGrab::IsPinching);
    members.Field("IsColliderGrabbing", &HandGrab::IsColliderGrabbing);
    members.Field("Palm", &HandGrab::Palm);
    members.Field("TipRadius", &HandGrab::TipRadius);
    members.Field("PalmRadius", &HandGrab::PalmRadius);
    members.Field("TipOffset", &HandGrab::TipOffset);
    members.Field("PalmOffset", &HandGrab::PalmOffset);
    members.Property("IsGrabbing", &HandGrab::IsGrabbing);
}

void HandGrab::Awake() {
    // A component that is disabled at this point leaves both handles null, and Initialize relies
    // on the skeleton.
    if (!IsEnabled()) return;
    _hand = GetNode().GetComponent<TrackedHand>();
    _skeleton = GetNode().GetComponent<HandSkeleton>();
}

void HandGrab::Initialize() {
    LogMessage(*this, "Initializing={0}", HandType());
    Node& tip =
        GenerateTarget("TipProximity", *FindBone(*_skeleton, HandJoint::MiddleTip).Transform, TipOffset, TipRadius);
    Palm = GenerateTarget("PalmProximity", Tavro::Utilities::GeneratePalm::Perform(*_skeleton), PalmOffset, PalmRadius);
    // Kinematic, so that the palm follows the hand's nodes and is not moved by forces or gravity.
    SetKinematic(Palm->AddComponent<RigidBody>(), true);

    const Ref<HandGrab> self = this;
    Palm->AddComponent<GrabPalm>()
        .SetTarget(tip)
        .ResetEvents()
        .AddCaptureListener([self] {
            if (self) self->HandleGrabbed();
        })
        .AddReleaseListener([self] {
            if (self) self->HandleReleased();
        });
    // Starts from a released state without raising an event.
    IsPinching = IsColliderGrabbing = false;
}

Node& HandGrab::GenerateTarget(const std::string& name, Node& root, const Vec3& offset, float radius) {
    // The suffix tells the hands apart: "TipProximity" becomes "TipProximity_L" on the left hand
    // and "TipProximity_R" otherwise.
    Node& target = GenerateEntity::Perform(name + (HandType() == SkeletonType::HandLeft ? "_L" : "_R"), root);
    SetLayer(target, Layers::kGrab).SetLocalPosition(offset);
    // As a trigger the sphere reports overlaps but does not push what it touches.
    SetRadius(SetTrigger(target.AddComponent<SphereCollider>(), true), radius);
    return target;
}

void HandGrab::Update() {
    // Taken before the flags change, so the comparison at the end raises an event on a change and
    // not on each frame.
    const bool wasGrabbing = IsGrabbing();
    if (IsConfident()) {
        IsPinching = _hand->IsFingerPinching(Finger::Index);
    } else {
        // Losing confidence drops both kinds of grab, so a hand that tracking loses does not go on
        // holding.
        IsPinching = IsColliderGrabbing = false;
    }
    if (IsGrabbing() != wasGrabbing) (wasGrabbing ? OnGrabReleased : OnGrabCaptured).Invoke(_skeleton);
}

void HandGrab::HandleGrabbed() {
    if (!IsConfident()) return;
    IsColliderGrabbing = true;
    // While a pinch is on, the palm contact is only noted and raises no further capture.
    if (!IsPinching) OnGrabCaptured.Invoke(_skeleton);
}

void HandGrab::HandleReleased() {
    IsColliderGrabbing = false;
    // With a pinch still on, the release is left to Update, which raises it once IsGrabbing turns
    // false.
    if (!IsPinching) OnGrabReleased.Invoke(_skeleton);
}

}  // namespace Components
}  // namespace Kivra::Tavro
