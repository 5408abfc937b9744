/*
 * Creates the consumer of object poses and the models it can show. Each model is a blueprint whose
 * empty root carries the name, with primitives below it that carry the sizes and colours. The
 * consumer receives them as one list, which AddTrackers extends afterwards.
 */
#include "app/scenes/tracked_objects.h"

#include "characters/objects/object_transform_consumer.h"
#include "engine/render/primitives.h"

namespace Kivra::App {
namespace {

using namespace Engine;

/// Shapes are children, because every record sets the scale of a blueprint's root.
Node& AddShape(Node& parent, Primitive shape, const MaterialPtr& material, const Vec3& size, const Vec3& at = kZero) {
    // Size and place are relative to the root, so they hold for a record of scale 1 and grow or
    // shrink with any other.
    Node& node = CreatePrimitive(parent, shape, material);
    node.SetLocalScale(size);
    node.SetLocalPosition(at);
    return node;
}

Node& BoxBlueprint(Scene& scene) {
    Node& box = scene.CreateBlueprint("Box");
    AddShape(box, Primitive::Cube, Material::Lit({0.96f, 0.62f, 0.20f}), Vec3(0.15f));
    return box;
}

Node& DroneBlueprint(Scene& scene) {
    const MaterialPtr paint = Material::Lit({0.98f, 0.72f, 0.16f});
    const MaterialPtr frame = Material::Lit({0.16f, 0.17f, 0.2f});
    Node& drone = scene.CreateBlueprint("Drone");
    AddShape(drone, Primitive::Sphere, paint, {0.15f, 0.09f, 0.22f});
    // The small dark ball sits low at the +z end of the body, the one part that tells front from
    // back.
    AddShape(drone, Primitive::Sphere, frame, Vec3(0.05f), {0, -0.015f, 0.095f});
    for (const float side : {-1.0f, 1.0f}) {
        // Two beams of length 0.4, turned by 45 and -45 degrees about the vertical, cross in an X
        // under the four discs.
        AddShape(drone, Primitive::Cube, frame, {0.02f, 0.015f, 0.4f}).SetLocalRotation(AngleAxis(45 * side, kUp));
        for (const float end : {-1.0f, 1.0f}) {
            // The discs are centred at 0.14 in x and z, which is about 0.198 from the middle, just
            // short of the beam's end at 0.2.
            AddShape(drone, Primitive::Cylinder, paint, {0.15f, 0.008f, 0.15f}, {0.14f * side, 0.015f, 0.14f * end});
        }
    }
    return drone;
}

}  // namespace

void AddTrackedObjects(Scene& scene) {
    auto& objects = scene.CreateNode("ObjectTransformConsumer").AddComponent<Stage::SDK::ObjectTransformConsumer>();
    // This replaces the whole list, so anything appended before it would be lost.
    objects.Blueprints = {BoxBlueprint(scene), DroneBlueprint(scene)};
    // With the default, a source of 60 poses a second or fewer would flicker.
    objects.HideObjectMaxSeconds = 0.25f;
}

}  // namespace Kivra::App
