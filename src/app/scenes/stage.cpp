/*
 * Sets up remote control of the scene and the mirroring of one service's fields. The stage service
 * gets a default material and a list of named blueprints, most of them a single primitive and one
 * a small composite for poses. The mirror is independent of it: it attaches itself to the node of
 * an anchor service that is already in the scene.
 */
#include "app/scenes/stage.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "scene_services/anchors/anchor_service.h"
#include "scene_services/mirror/sync_fields.h"
#include "scene_services/stage/stage_service.h"

namespace Kivra::App {
namespace {

using namespace Engine;

// The shape sits on the blueprint's root itself, so scaling an instance scales its mesh directly.
// The material is lit unless the caller passes another.
Node& ShapeBlueprint(Scene& scene, const std::string& name, Primitive shape, MaterialPtr material = Material::Lit()) {
    return AddMeshRenderer(scene.CreateBlueprint(name), PrimitiveMesh(shape), std::move(material)).GetNode();
}

/// A ball with a red, a green and a blue arm along its x, y and z, for showing a pose.
Node& AxesBlueprint(Scene& scene) {
    Node& axes = ShapeBlueprint(scene, "Axes", Primitive::Sphere);
    for (const Vec3& axis : {kRight, kUp, kForward}) {
        // The axis doubles as the colour: (1, 0, 0) is both the x direction and pure red.
        Node& arm = CreatePrimitive(axes, Primitive::Cube, Material::Unlit({axis.x, axis.y, axis.z}));
        arm.SetLocalPosition(axis * 1.5f);
        // An arm is 0.2 + 2.8 = 3 long and 0.2 thick. Centred at 1.5, it runs from the ball's
        // middle to 3, in units of the root's scale.
        arm.SetLocalScale(Vec3(0.2f) + axis * 2.8f);
    }
    return axes;
}

}  // namespace

void AddStageService(Scene& scene) {
    auto& stage = scene.CreateNode("StageService").AddComponent<Stage::SDK::StageService>();
    stage.DefaultMaterial = Material::Lit();
    stage.Blueprints = {
        ShapeBlueprint(scene, "Ball", Primitive::Sphere),
        ShapeBlueprint(scene, "Crate", Primitive::Cube),
        ShapeBlueprint(scene, "Pillar", Primitive::Cylinder),
        ShapeBlueprint(scene, "Screen", Primitive::Quad, Material::Unlit()),
        AxesBlueprint(scene),
    };
}

void AddFieldMirror(Scene& scene) {
    // The result is used without a test, so the anchor service must be in the scene before this
    // call.
    const auto anchors = scene.FindComponent<Stage::SDK::AnchorService>();
    anchors->GetNode().AddComponent<Stage::SDK::Utilities::SyncFields>().component = anchors;
}

}  // namespace Kivra::App
