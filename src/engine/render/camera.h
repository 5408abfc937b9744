#pragma once

#include <optional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/render/render_target.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

inline constexpr std::string_view kMainCameraTag = "MainCamera";

/// A half line of the world. The direction is a unit vector.
struct Ray {
    Vec3 Origin = kZero;
    Vec3 Direction = kForward;
};

/// A point of view: it looks along its node's forward axis, and ignores the node's scale. The main camera is drawn
/// into the window every frame; any camera, enabled or not, draws into a target when asked.
///
/// View space and projections follow OpenGL: the camera looks along -z there, and clip depth runs from -1 to 1.
/// Screen points are pixels from the bottom left of a picture of ScreenSize().
class Camera : public Component {
public:
    static void Describe(Members& members);

    /// The first running camera whose node is tagged kMainCameraTag, if any. Cheap enough to ask every frame.
    static Ref<Camera> Main(const Scene& scene);

    /// From the bottom of the picture to its top, in degrees.
    float FieldOfView = 60;
    float NearClipPlane = 0.05f;
    float FarClipPlane = 200;
    LayerMask CullingMask = kAllLayers;
    /// Behind everything is the sky of the scene's Lighting, or else BackgroundColor.
    bool ShowsSky = true;
    Color BackgroundColor = kBlack;

    /// Each time the camera has finished a picture for the window or a target.
    Event<> PostRender;

    /// For the screen's shape.
    Mat4 ProjectionMatrix() const;
    Mat4 ProjectionFor(const glm::ivec2& pictureSize) const;
    /// Replaces the projection that the field of view and the planes give, for pictures of any shape.
    void SetProjectionMatrix(const Mat4& projection) { _projection = projection; }
    Mat4 WorldToView() const;

    /// The point that is seen at (x, y), z metres ahead along the camera's axis. The camera's own position when the
    /// projection is degenerate.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    /// The inverse; z is negative behind the camera, and x and y then mean nothing.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// From the near plane.
    Ray ScreenPointToRay(const Vec2& screen) const;

    /// Draws the scene as it is now and reads the picture back. Throws std::runtime_error when the machine has no
    /// IDisplay, or that cannot draw.
    void Render(RenderTarget& target);

private:
    void Awake() override;

    std::optional<Mat4> _projection;
};

/// A new root named "Main Camera", tagged as the main camera.
Camera& CreateMainCamera(Scene& scene, const Vec3& position = kZero);

}  // namespace Kivra::Engine
