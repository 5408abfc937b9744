/*
 * Adds the parts that follow other headsets, detected objects and the stream of skeletons to the
 * web. The headset's model goes into the list of the existing object consumer, whereas the wand's
 * goes to a detection consumer created here. Both models are blueprints with an unscaled root and
 * coloured primitives as children. The web streamer is added by a separate call and needs nothing
 * from the others.
 */
#include "app/scenes/trackers.h"

#include "characters/detection/object_detection_consumer.h"
#include "characters/objects/object_transform_consumer.h"
#include "characters/tracker/xr_headset_tracker.h"
#include "characters/web/skeleton_web_streamer.h"
#include "engine/render/primitives.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using namespace Stage::SDK;

void AddPart(Node& blueprint, Primitive shape, const Engine::Color& color, const Vec3& position, const Vec3& scale) {
    Node& part = CreatePrimitive(blueprint, shape, Material::Lit(color));
    part.SetLocalPosition(position);
    part.SetLocalScale(scale);
}

/// A head in a visor, with its origin between the eyes.
Node& HeadsetBlueprint(Scene& scene) {
    Node& headset = scene.CreateBlueprint("XR");
    // The head reaches from z = -0.185 to 0.025 and the visor from -0.03 to 0.07, so the two
    // overlap and the origin falls inside both. Moving one part alone shifts the model against the
    // tracked pose.
    AddPart(headset, Primitive::Sphere, {0.85f, 0.85f, 0.88f}, {0, 0, -0.08f}, {0.17f, 0.23f, 0.21f});
    AddPart(headset, Primitive::Cube, {0.12f, 0.13f, 0.16f}, {0, 0.01f, 0.02f}, {0.18f, 0.09f, 0.1f});
    return headset;
}

Node& WandBlueprint(Scene& scene) {
    Node& wand = scene.CreateBlueprint("Wand");
    AddPart(wand, Primitive::Cylinder, {0.35f, 0.24f, 0.16f}, kZero, {0.02f, 0.2f, 0.02f});
    // The yellow ball marks the tip, 0.2 along the wand's own y axis; the origin stays in the
    // middle of the stick.
    AddPart(wand, Primitive::Sphere, kYellow, {0, 0.2f, 0}, Vec3(0.05f));
    return wand;
}

}  // namespace

void AddTrackers(Scene& scene) {
    // Appended, so the box and the drone stay in the list. The lookup is not tested, hence the
    // need for AddTrackedObjects first.
    scene.FindComponent<ObjectTransformConsumer>()->Blueprints.emplace_back(HeadsetBlueprint(scene));
    scene.CreateNode("XRHeadsetTracker").AddComponent<Tracker::XRHeadsetTracker>();

    auto& detections = scene.CreateNode("ObjectDetectionConsumer").AddComponent<ObjectDetectionConsumer>();
    detections.MarkerMaterial = Material::Lit();
    detections.Blueprints = {WandBlueprint(scene)};
}

void AddWebStreamer(Scene& scene) {
    // The callback receives the new component as part of the addition, so the switch-off is not
    // left to a later call on the result.
    scene.CreateNode("SkeletonWebStreamer").AddComponent<WebServers::SkeletonWebStreamer>([](Component& streamer) {
        streamer.SetEnabled(false);
    });
}

}  // namespace Kivra::App
