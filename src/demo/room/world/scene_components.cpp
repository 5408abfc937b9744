#include "demo/room/world/scene_components.h"

#include "demo/common/extensions/node_extensions.h"
#include "engine/device/boundary.h"
#include "engine/device/devices.h"
#include "engine/reflection/members.h"
#include "engine/render/camera.h"
#include "engine/render/primitives.h"
#include "engine/tween/tween.h"

namespace Kivra::Tavro {

using namespace Engine;

namespace Utilities {

void UpdateSkeletonLayer::Describe(Members& members) { members.Field("LayerName", &UpdateSkeletonLayer::LayerName); }

void UpdateSkeletonLayer::Awake() {
    _skeleton = GetNode().GetComponent<HandSkeleton>();
    if (!_skeleton) Destroy();
}

void UpdateSkeletonLayer::Update() {
    if (!_skeleton || _skeleton->Bones().empty()) return;
    Common::SetLayerInHierarchy(GetNode(), LayerName);
    Destroy();
}

void Hover::Describe(Members& members) {
    members.Field("Ease", &Hover::Ease);
    members.Field("AnimationTime", &Hover::AnimationTime);
    members.Field("Offset", &Hover::Offset);
}

void Hover::Start() {
    const Vec3 from = GetNode().LocalPosition();
    StartTween(*this, from, from + Offset, {.Duration = AnimationTime, .Curve = Ease, .IsPingPong = true},
               [this](const Vec3& position) { GetNode().SetLocalPosition(position); });
}

void LookAtPlayer::Update() {
    const Ref<Camera> camera = Camera::Main(GetScene());
    if (!camera) return;
    const Vec3 eyes = camera->GetNode().Position();
    GetNode().LookAt({eyes.x, GetNode().Position().y, eyes.z});
}

}  // namespace Utilities

void ShowGuardians::Start() {
    const auto boundary = FindDevice<IBoundary>();
    if (!boundary || !boundary->IsConfigured()) return;
    for (const Vec3& point : boundary->Points(BoundaryKind::Outer)) {
        Node& cube = CreatePrimitive(GetScene(), Primitive::Cube);
        cube.SetPosition(point);
        cube.SetLocalScale(Vec3(0.05f));
    }
}

void TrackViveHand::Describe(Members& members) { members.Field("useLeftHand", &TrackViveHand::useLeftHand); }

void TrackViveHand::Update() {
    const HandState hand = ReadHand(useLeftHand ? HandSide::Left : HandSide::Right);
    if (hand.IsTracked()) _wrist = hand[HandJoint::Wrist];
    GetNode().SetPose(_wrist);
}

void OnRenderEvent::Awake() {
    const auto camera = GetNode().GetComponent<Camera>();
    if (!camera) return;
    camera->PostRender.Add(this, [this] {
        if (IsRunning()) OnPostRenderEvent.Raise(*this);
    });
}

void OculusFrameRateController::Describe(Members& members) {
    members.Field("systemDisplayFrequency", &OculusFrameRateController::systemDisplayFrequency);
}

}  // namespace Kivra::Tavro
