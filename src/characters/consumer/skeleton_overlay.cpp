/*
 * Turns the raw joint positions of the persons into instance matrices and hands them to the render
 * system, as stretched cubes for bones and as spheres for joints. Both methods clear and refill
 * the shared _matrices, so its storage is reused and neither can count on what the other left
 * there.
 */
#include "characters/consumer/skeleton_overlay.h"

#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

void SkeletonOverlay::DrawSkeletonGizmos(Scene& scene, Persons persons, const ConsumerSettings& settings) {
    // Each box turns a flat side to the viewer.
    const Ref<Camera> camera = Camera::Main(scene);
    const Vec3 up = camera ? camera->GetNode().Forward() : kForward;
    const float width = settings.SkeletonGizmoWidth;

    _matrices.clear();
    for (const auto& person : persons) {
        const auto joints = person->RawPositions();
        for (const auto& [from, to] : Joints::GizmoLineConnections) {
            const Vec3 bone = joints[to] - joints[from];
            // The difference is not finite if either end is not, so one test covers both joints.
            if (!IsFinite(bone)) continue;
            // The box is centred halfway and stretched along its third axis: joints at heights 1.0
            // and 1.4 give a centre at 1.2 and a length of 0.4.
            _matrices.push_back(
                Trs(joints[from] + bone / 2.0f, LookRotation(bone, up), {width, width, glm::length(bone)}));
        }
    }

    // Cloned because DrawControllers uses the default material too and must not take on the gizmo
    // colour.
    if (!_skeletonGizmoMaterial) _skeletonGizmoMaterial = Material::Default()->Clone();
    _skeletonGizmoMaterial->SetColor(settings.SkeletonGizmoColor);
    scene.Use<RenderSystem>().DrawInstanced(PrimitiveMesh(Primitive::Cube), _skeletonGizmoMaterial, _matrices,
                                            settings.ModelLayer);
}

void SkeletonOverlay::DrawControllers(Scene& scene, Persons persons, const ConsumerSettings& settings) {
    const Mat4 sphere = Trs(kZero, kNoRotation, Vec3(settings.ControllerSize));
    _matrices.clear();
    for (const auto& person : persons) {
        for (const Vec3& joint : person->RawPositions()) {
            if (IsFinite(joint)) _matrices.emplace_back(sphere[0], sphere[1], sphere[2], Vec4(joint, 1));
        }
    }
    scene.Use<RenderSystem>().DrawInstanced(PrimitiveMesh(Primitive::Sphere), Material::Default(), _matrices,
                                            settings.ModelLayer);
}

}  // namespace Kivra::Stage::SDK
