/*
 * Builds the matrices that lead from the world to the picture, and converts points between the
 * two. The pose is read afresh at each call, and the projection comes from the fields unless one
 * was set. Drawing and the choice of the main camera are left to the scene's RenderSystem, where
 * Awake enlists the camera.
 */
#include "engine/render/camera.h"

#include "engine/device/input.h"
#include "engine/reflection/members.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {

void Camera::Describe(Members& members) {
    members.Field("FieldOfView", &Camera::FieldOfView);
    members.Field("NearClipPlane", &Camera::NearClipPlane);
    members.Field("FarClipPlane", &Camera::FarClipPlane);
    members.Field("CullingMask", &Camera::CullingMask);
    members.Field("ShowsSky", &Camera::ShowsSky);
    members.Field("BackgroundColor", &Camera::BackgroundColor);
    members.Property("ProjectionMatrix", &Camera::ProjectionMatrix);
    members.Stored(&Camera::_projection);
}

Ref<Camera> Camera::Main(const Scene& scene) {
    const auto* system = scene.FindSystem<RenderSystem>();
    return system ? system->MainCamera() : nullptr;
}

void Camera::Awake() { GetScene().Use<RenderSystem>().Enlist(*this); }

Mat4 Camera::ProjectionMatrix() const { return ProjectionFor(ScreenSize()); }

Mat4 Camera::ProjectionFor(const glm::ivec2& pictureSize) const {
    if (_projection) return *_projection;
    const Vec2 size(pictureSize);
    // 60 degrees give a focal length of 1.73; at 1920 by 1080, x is scaled by 0.97 instead, so
    // that squares stay square.
    const float focal = 1 / std::tan(glm::radians(FieldOfView) / 2);
    const float range = NearClipPlane - FarClipPlane;
    return {Vec4(focal * size.y / size.x, 0, 0, 0), Vec4(0, focal, 0, 0),
            Vec4(0, 0, (FarClipPlane + NearClipPlane) / range, -1),
            Vec4(0, 0, 2 * FarClipPlane * NearClipPlane / range, 0)};
}

// The node looks along +z and view space along -z, hence the scale of -1, which makes the
// determinant negative.
Mat4 Camera::WorldToView() const { return Inverse(Trs(GetNode().Position(), GetNode().Rotation(), {1, 1, -1})); }

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    // Solved for x and y at the given depth. Inverting the whole projection would lose digits to the far plane.
    const Vec2 clip = Vec2(screen) / Vec2(ScreenSize()) * 2.0f - 1.0f;
    const Mat4 rows = glm::transpose(ProjectionMatrix());
    // Clip x is row 0 over row 3, so (row 0 - clip.x * row 3) times (x, y, -depth, 1) must be
    // zero. With the same for y, that leaves two equations in x and y.
    const Vec4 first = rows[0] - clip.x * rows[3];
    const Vec4 second = rows[1] - clip.y * rows[3];
    const Vec2 rest(first.z * screen.z - first.w, second.z * screen.z - second.w);
    const Vec3 local(glm::inverse(glm::mat2(first.x, second.x, first.y, second.y)) * rest, screen.z);
    return GetNode().Position() + (IsFinite(local) ? GetNode().Rotation() * local : kZero);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = WorldToView() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix() * view;
    // In the camera's own plane w is zero, and the point goes to the middle of the picture.
    const Vec2 flat = clip.w == 0 ? Vec2(0) : Vec2(clip) / clip.w;
    return {(flat + 1.0f) / 2.0f * Vec2(ScreenSize()), -view.z};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    // Two points seen at the same pixel, a metre apart in depth, span the ray. With a degenerate
    // projection they coincide, and the forward axis stands in.
    const Vec3 origin = ScreenToWorldPoint({screen, NearClipPlane});
    const Vec3 direction = Normalize(ScreenToWorldPoint({screen, NearClipPlane + 1}) - origin);
    return {origin, direction == kZero ? GetNode().Forward() : direction};
}

void Camera::Render(RenderTarget& target) { GetScene().Use<RenderSystem>().Render(*this, target); }

Camera& CreateMainCamera(Scene& scene, const Vec3& position) {
    Node& node = scene.CreateNode("Main Camera", position);
    node.SetTag(std::string(kMainCameraTag));
    return node.AddComponent<Camera>();
}

}  // namespace Kivra::Engine
