// The settings that can be reached by name. Editors and the debug service list them in this order.

#include "characters/consumer/skeleton_consumer.h"
#include "characters/consumer/web_streamer.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Stage::SDK {
namespace {

Engine::Ref<IWebStreamer> FindStreamer(const Engine::Scene& scene) {
    return scene.FindComponent<IWebStreamer>(Engine::Search::IncludeInactive);
}

}  // namespace

// Each string is the name that a lookup matches, and it repeats the spelling of its member, so a
// rename on either side has to be made on both. Fields are registered as pointers to members and
// have no hook here that runs on a change. Code that must notice a new value therefore has to read
// the setting again when it needs it.
void SkeletonConsumer::Describe(Engine::Members& members) {
    members.Field("CharacterBlueprints", &SkeletonConsumer::CharacterBlueprints);
    members.Field("IgnoreIncomingSkeleton", &ConsumerSettings::IgnoreIncomingSkeleton);
    members.Field("MoveLimbs", &ConsumerSettings::MoveLimbs);
    // The overlay passes this number to its draws as the layer, and ModelLayerName below is the
    // readable form of the same setting.
    members.Field("ModelLayer", &ConsumerSettings::ModelLayer);
    members.Field("ShowModel", &ConsumerSettings::ShowModel);
    members.Field("ShowControllers", &ConsumerSettings::ShowControllers);
    // Sets the scale of the joint spheres in SkeletonOverlay and is also a factor in the size of
    // detected markers, so a change shows in both places.
    members.Field("ControllerSize", &ConsumerSettings::ControllerSize);
    members.Field("LineMaterial", &ConsumerSettings::LineMaterial);
    members.Field("ShowSkeletonGizmo", &ConsumerSettings::ShowSkeletonGizmo);
    members.Field("SkeletonGizmoWidth", &ConsumerSettings::SkeletonGizmoWidth);
    // Written to the overlay's own material before each gizmo draw, so a new colour shows with the
    // next draw.
    members.Field("SkeletonGizmoColor", &ConsumerSettings::SkeletonGizmoColor);
    members.Field("ShowSkeleton", &ConsumerSettings::ShowSkeleton);
    members.Field("JointSize", &ConsumerSettings::JointSize);
    members.Field("JointColor", &ConsumerSettings::JointColor);
    members.Field("ShowBounds", &ConsumerSettings::ShowBounds);
    members.Field("IgnoreOutOfBounds", &ConsumerSettings::IgnoreOutOfBounds);
    members.Field("ActiveBounds", &ConsumerSettings::ActiveBounds);
    members.Field("BoundsGO", &ConsumerSettings::BoundsGO);
    members.Field("IsAutoScaleHands", &ConsumerSettings::IsAutoScaleHands);
    members.Field("HandsScaleFactor", &ConsumerSettings::HandsScaleFactor);
    members.Field("MinimumHandsConfidence", &ConsumerSettings::MinimumHandsConfidence);
    members.Field("UpdateSkeleton", &ConsumerSettings::UpdateSkeleton);
    members.Field("UpdateIk", &ConsumerSettings::UpdateIk);
    members.Field("PredictionWeight", &ConsumerSettings::PredictionWeight);
    members.Field("MinSkeletonUpdateBeforeBirth", &ConsumerSettings::MinSkeletonUpdateBeforeBirth);
    // This switch and the two limits after it also govern detected markers and objects, since
    // ObjectDetectionConsumer::PruneInactive reads the same three.
    members.Field("DestroyInactivePersons", &ConsumerSettings::DestroyInactivePersons);
    members.Field("InactivePersonMaxSeconds", &ConsumerSettings::InactivePersonMaxSeconds);
    members.Field("HidePersonMaxSeconds", &ConsumerSettings::HidePersonMaxSeconds);
    members.Field("NeckToHeadRotationRatio", &ConsumerSettings::NeckToHeadRotationRatio);
    members.Field("FeetOffsetScale", &ConsumerSettings::FeetOffsetScale);
    members.Field("IgnoreUntitledSkeletonds", &ConsumerSettings::IgnoreUntitledSkeletonds);
    members.Field("UseTitleAsBlueprint", &ConsumerSettings::UseTitleAsBlueprint);
    members.Field("GroundY", &ConsumerSettings::GroundY);
    members.Field("GroundPlane", &ConsumerSettings::GroundPlane);
    members.Field("_origin", &ConsumerSettings::_origin);
    members.Field("UseRawPositions", &ConsumerSettings::UseRawPositions);
    members.Field("GizmoColors", &ConsumerSettings::GizmoColors);
    members.Field("UniformScale", &ConsumerSettings::UniformScale);
    members.Field("AutoScaleMode", &ConsumerSettings::AutoScaleMode);
    // Read by the hand solver at each solve, so switching the mode takes effect without binding
    // the hands again.
    members.Field("HandAutoScaleMode", &ConsumerSettings::HandAutoScaleMode);
    members.Field("NonUniformBodyAutoScaleSmoothFactor", &ConsumerSettings::NonUniformBodyAutoScaleSmoothFactor);
    members.Field("MinTorsoSpanInMeters", &ConsumerSettings::MinTorsoSpanInMeters);
    members.Field("MaxTorsoSpanInMeters", &ConsumerSettings::MaxTorsoSpanInMeters);
    members.Field("MinArmSpanInMeters", &ConsumerSettings::MinArmSpanInMeters);
    members.Field("MaxArmSpanInMeters", &ConsumerSettings::MaxArmSpanInMeters);
    members.Field("MinLegSpanInMeters", &ConsumerSettings::MinLegSpanInMeters);
    members.Field("MaxLegSpanInMeters", &ConsumerSettings::MaxLegSpanInMeters);
    members.Field("MinAutoScale", &ConsumerSettings::MinAutoScale);
    members.Field("MaxAutoScale", &ConsumerSettings::MaxAutoScale);
    members.Field("AutoScaleSamplesModulo", &ConsumerSettings::AutoScaleSamplesModulo);
    members.Field("AutoScaleMaxSamples", &ConsumerSettings::AutoScaleMaxSamples);
    members.Field("MaxCameraDistanceThreshold", &ConsumerSettings::MaxCameraDistanceThreshold);
    members.Field("CopyHeadRotationFromCamera", &ConsumerSettings::CopyHeadRotationFromCamera);
    members.Field("IsCreateBoneColliders", &ConsumerSettings::IsCreateBoneColliders);
    members.Field("BoneColliderRadiusMultiplier", &ConsumerSettings::BoneColliderRadiusMultiplier);
    members.Field("CharacterBlueprintOverrideBySkeletonId", &ConsumerSettings::CharacterBlueprintOverrideBySkeletonId);
    // Has no setter: by name the layer is changed through ModelLayer.
    members.Property("ModelLayerName", &SkeletonConsumer::ModelLayerName);
    // The two streaming properties store nothing here. Each access looks up the streamer, which
    // holds the state.
    members.Property("StreamToWeb", &SkeletonConsumer::StreamToWeb, &SkeletonConsumer::SetStreamToWeb);
    members.Property("StreamToWebUri", &SkeletonConsumer::StreamToWebUri, &SkeletonConsumer::SetStreamToWebUri);
}

// IWebStreamer has no notion of being enabled, so the reference is cast to Component for it.
// Without a streamer in the scene the answer is false, the same as for one that is switched off.
bool SkeletonConsumer::StreamToWeb() const {
    const auto streamer = FindStreamer(GetScene()).As<Engine::Component>();
    return streamer && streamer->IsEnabled();
}

// Without a streamer the request is dropped silently: after setting true, StreamToWeb still reads
// false.
void SkeletonConsumer::SetStreamToWeb(bool enabled) {
    if (const auto streamer = FindStreamer(GetScene()).As<Engine::Component>()) streamer->SetEnabled(enabled);
}

std::string SkeletonConsumer::StreamToWebUri() const {
    const auto streamer = FindStreamer(GetScene());
    // The text for a scene without a streamer is a plain marker and no address, so a caller that
    // wants to connect has to tell it apart. Both arms give a string by value, so the result does
    // not depend on the streamer's lifetime.
    return streamer ? streamer->GetHostUri() : "Unimplemented";
}

void SkeletonConsumer::SetStreamToWebUri(std::string host) {
    // The host is moved on only when a streamer is found. Otherwise it is discarded, and a later
    // read gives the marker text again.
    if (const auto streamer = FindStreamer(GetScene())) streamer->SetHostUri(std::move(host));
}

}  // namespace Kivra::Stage::SDK
