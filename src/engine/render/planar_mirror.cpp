#include "engine/render/planar_mirror.h"

#include "engine/reflection/members.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

/// Closer to the glass than this, a near plane in the glass leaves the depth buffer no precision.
constexpr float kMinEyeDistance = 0.001f;

/// `plane` is a unit normal and an offset.
Mat4 ReflectionIn(const Vec4& plane) { return kIdentity - 2.0f * glm::outerProduct(Vec4(Vec3(plane), 0), plane); }

/// Makes a plane of view space the near plane, so that what stands behind the glass is not reflected. The far plane
/// tilts with it, and is put through the far corner that keeps the whole view inside.
Mat4 WithNearPlane(Mat4 projection, const Vec4& plane) {
    const Mat4 clipToView = Inverse(projection);
    const Vec4 inClip = plane * clipToView;
    const Vec4 corner = clipToView * Vec4(Sign(inClip.x), Sign(inClip.y), 1, 1);
    const Vec4 scaled = plane * (2 / glm::dot(plane, corner));
    for (int column = 0; column < 4; ++column) projection[column][2] = scaled[column] - projection[column][3];
    return projection;
}

/// The part of the picture that a mesh covers; all of it when the mesh reaches behind the eye.
Rect CoveredArea(const Mesh& mesh, const Mat4& localToClip) {
    const Rect whole{{-1, -1}, {1, 1}};
    Rect covered{whole.Max, whole.Min};
    for (const Vec3& position : mesh.Data().Positions) {
        const Vec4 clip = localToClip * Vec4(position, 1);
        if (!IsFinite(clip) || clip.w <= 0) return whole;
        const Vec2 point = glm::clamp(Vec2(clip) / clip.w, whole.Min, whole.Max);
        covered = {glm::min(covered.Min, point), glm::max(covered.Max, point)};
    }
    return covered;
}

}  // namespace

void PlanarMirror::Describe(Members& members) {
    members.Field("Tint", &PlanarMirror::Tint);
    members.Field("ReflectedLayers", &PlanarMirror::ReflectedLayers);
}

void PlanarMirror::Draw(DrawList& list) {
    const View& view = list.GetView();
    const MeshPtr& quad = PrimitiveMesh(Primitive::Quad);
    const Mat4 localToWorld = GetNode().LocalToWorld();
    const Vec3 normal = Normalize(glm::cross(Normalize(Vec3(localToWorld[1])), Normalize(Vec3(localToWorld[0])))) *
                        Sign(glm::determinant(localToWorld));
    const Vec4 plane(normal, -glm::dot(normal, GetNode().Position()));
    const bool facesEye = glm::dot(plane, Vec4(view.Eye, 1)) > kMinEyeDistance;
    if (!facesEye || !list.MaySee(quad->LocalBounds().Transformed(localToWorld))) return;

    _glass->SetColor(Tint);
    if (view.Kind == ViewKind::Reflection) return list.AddMesh(quad, _glass, {&localToWorld, 1});

    const Mat4 reflect = ReflectionIn(plane);
    View reflected = view;
    reflected.Kind = ViewKind::Reflection;
    reflected.WorldToView = view.WorldToView * reflect;
    reflected.Projection = WithNearPlane(view.Projection, plane * Inverse(reflected.WorldToView));
    reflected.Eye = TransformPoint(reflect, view.Eye);
    reflected.Layers &= ReflectedLayers;
    reflected.Needed = CoveredArea(*quad, view.Projection * view.WorldToView * localToWorld);
    GetScene().Use<RenderSystem>().DrawView(reflected, _reflection);
    list.AddPortal(quad, _glass, localToWorld, _reflection);
}

}  // namespace Kivra::Engine
