#pragma once

#include <functional>
#include <string>

#include "demo/common/core/stage_event.h"
#include "engine/hands/hand_skeleton.h"
#include "engine/hands/tracked_hand.h"
#include "engine/physics/collision_listener.h"

namespace Kivra::Tavro::Extensions {

/// Throws NullReferenceError when the skeleton has no such bone, as before its hand has first been seen.
const Engine::HandBone& FindBone(const Engine::HandSkeleton& handSkeleton, Engine::HandJoint boneId);

}  // namespace Kivra::Tavro::Extensions

namespace Kivra::Tavro::Utilities::GeneratePalm {

/// A new child of the wrist, turned as the wrist is, half way to the middle finger.
Engine::Node& Perform(const Engine::HandSkeleton& handSkeleton);

}  // namespace Kivra::Tavro::Utilities::GeneratePalm

namespace Kivra::Tavro::Components {

/// Tells when one particular node enters and leaves the trigger on its own.
class GrabPalm final : public Engine::Component, public Engine::ICollisionListener {
public:
    GrabPalm& SetTarget(Engine::Ref<Engine::Node> target);
    GrabPalm& ResetEvents();
    GrabPalm& AddCaptureListener(std::function<void()> callback);
    GrabPalm& AddReleaseListener(std::function<void()> callback);

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    Common::StageEventClass OnTriggerCapture;
    Common::StageEventClass OnTriggerRelease;

private:
    Engine::Ref<Engine::Node> _target;
};

/// Recognises a grab of the tracked hand on its node: a pinch of the index finger, or a fist. When both overlap, the
/// grab lasts from the first start to the last end. A hand that is no longer tracked well lets go at once.
class HandGrab final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    bool IsPinching = false;
    bool IsColliderGrabbing = false;
    Engine::Ref<Engine::Node> Palm;

    // A fist is a sphere on the middle finger's tip touching one on the palm. Metres, in the bones' spaces.
    float TipRadius = 0;
    float PalmRadius = 0;
    Engine::Vec3 TipOffset = Engine::kZero;
    Engine::Vec3 PalmOffset = Engine::kZero;

    Common::StageEventClassT<Engine::Ref<Engine::HandSkeleton>> OnGrabCaptured;
    Common::StageEventClassT<Engine::Ref<Engine::HandSkeleton>> OnGrabReleased;

    bool IsGrabbing() const { return IsPinching || IsColliderGrabbing; }
    Engine::SkeletonType HandType() const { return _skeleton->Type(); }

    /// Makes the two spheres. For the scene to call, once the skeleton has its bones.
    void Initialize();

private:
    void Awake() override;
    void Update() override;

    bool IsConfident() const { return _hand && _hand->IsDataHighConfidence(); }
    Engine::Node& GenerateTarget(const std::string& name, Engine::Node& root, const Engine::Vec3& offset, float radius);
    void HandleGrabbed();
    void HandleReleased();

    Engine::Ref<Engine::TrackedHand> _hand;
    Engine::Ref<Engine::HandSkeleton> _skeleton;
};

}  // namespace Kivra::Tavro::Components
