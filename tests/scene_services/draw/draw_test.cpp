/*
 * Sends drawing requests in protobuf text form through a gRPC stub and judges the result in two
 * ways: by the pixels the camera renders, and by the nodes and bounds left in the scene. Shapes
 * given in viewport units need the camera, while 3D lines and solids are given in scene units. The
 * fixture's scene is stepped to let requests take effect, so a test calls first and looks
 * afterwards. The same nodes also prove the negative cases, where a refused request must leave
 * nothing behind.
 */
#include <gmock/gmock.h>

#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/world_text.h"
#include "protocol/lumo_services.h"
#include "scene_services/draw/adapter/draw_service_adapter.h"
#include "scene_services/draw/draw_service.h"
#include "support/engine/near.h"
#include "support/graphics/graphics.h"
#include "support/host/controller.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using testing::ElementsAre;
using Testing::Near;
using Stub = GRPC::Lumo::DrawService::Stub;

// The empty FillColor has zero alpha, which makes the fill clear, so only the outline is drawn.
const std::string kOutlined = "Settings {LineWidth: 0.004 Color {g: 0.5 a: 1} FillColor {}} ";
const std::string kFilled = "Settings {LineWidth: 0.004 Color {g: 0.5 a: 1} FillColor {r: 1 a: 1}} ";
// Has the same red, green and blue as Color in both settings above, which is how the outline's
// pixels are found in the picture.
constexpr Engine::Color kOutline{0, 0.5f, 0};

class Drawing : public testing::Test {
protected:
    Drawing() {
        // Without the sky, the pixel search meets only what was drawn. The tilted camera makes
        // sure that viewport shapes follow its rotation and don't just happen to line up with the
        // world axes.
        camera->ShowsSky = false;
        camera->GetNode().SetRotation(FromEuler({20, 130, 0}));
    }

    // Steps the scene before listing, so that pending changes are in. The root is dereferenced
    // unchecked, so DrawRoot must exist by the end of that step.
    std::vector<std::string> Names() {
        scene.Step();
        std::vector<std::string> names;
        for (const Node& node : scene.Find("DrawRoot")->Children()) names.push_back(node.Name());
        return names;
    }

    /// Checks the box of the pixels that have `color`, in viewport units.
    void ExpectOnScreen(const Engine::Color& color, const Vec2& center, const Vec2& size, float tolerance) {
        Image picture;
        scene.Use<RenderSystem>().ReadScreen(picture);
        const auto area = Testing::AreaOf(picture, color);
        // ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(area);
        const Vec2 pixels(picture.Width(), picture.Height());
        const Vec2 middle = (area->Min + area->Max) / 2.0f / pixels;
        // Picture rows count from the top but viewport y counts upwards, hence the flip: a middle
        // at 0.2 from the top is y 0.8.
        EXPECT_TRUE(Near(Vec3(middle.x, 1 - middle.y, 0), Vec3(center, 0), tolerance));
        EXPECT_TRUE(Near(Vec3((area->Max - area->Min) / pixels, 0), Vec3(size, 0), tolerance));
    }

    // Members are built in this order and destroyed in reverse. Served steps the scene and the
    // controller uses both served and service, so each must stay below what it relies on.
    Testing::Graphics graphics;
    Scene scene;
    Ref<Camera> camera = CreateMainCamera(scene, {1, 2, 3});
    Ref<DrawService> service = scene.CreateNode("Service", {5, 0, 0}).AddComponent<DrawService>();
    Testing::Served served{[this] { scene.Step(); }};
    Testing::Controller<GRPC::Lumo::DrawService> controller{served, MakeDrawServiceAdapter(service)};
};

TEST_F(Drawing, AFillCoversItsRectangleAlsoFarFromTheMiddle) {
    controller.Call(&Stub::Rect, kFilled + "Center {x: 0.2 y: 0.8} Size {x: 0.2 y: 0.3}");
    ExpectOnScreen(kOutline, {0.2f, 0.8f}, {0.2f, 0.3f}, 0.012f);
    // The outline straddles the fill's edge. Once it is hidden, the fill's own box can be measured
    // with a quarter of the tolerance.
    scene.Find("rect")->SetActive(false);
    ExpectOnScreen(kRed, {0.2f, 0.8f}, {0.2f, 0.3f}, 0.003f);
}

TEST_F(Drawing, ACircleIsRoundOnTheScreenAndFilled) {
    controller.Call(&Stub::Circle, kFilled + "Center {x: 0.8 y: 0.7} Radius: 0.2 Segments: 64");
    // The radius is a share of the screen's height, so the diameter is 0.4 high but 0.4 * height /
    // width wide. On an 800 by 600 screen that is 0.3.
    const Vec2 screen(ScreenSize());
    const Vec2 size(0.4f * screen.y / screen.x, 0.4f);
    ExpectOnScreen(kOutline, {0.8f, 0.7f}, size, 0.012f);
    ExpectOnScreen(kRed, {0.8f, 0.7f}, size, 0.012f);
}

TEST_F(Drawing, AClearOrBlackFillIsLeftOutAndALabelFacesTheCamera) {
    // The first fill has no alpha and the second is opaque but black; neither may add a fill node
    // next to its outline.
    controller.Call(&Stub::Rect, kOutlined + "Center {} Size {}");
    controller.Call(&Stub::Circle, "Settings {Text: 'Here' Color {a: 1} FillColor {a: 1}} Center {x: 0.5 y: 0.5}");
    EXPECT_THAT(Names(), ElementsAre("rect", "circle"));

    const Node& label = scene.FindComponent<WorldText>()->GetNode();
    EXPECT_EQ(label.Name(), "circle");
    // The viewport's middle lies on the camera's forward axis, so the expected point is straight
    // ahead, 0.5 beyond the near plane.
    EXPECT_TRUE(Near(label.Position(), camera->GetNode().TransformPoint(kForward * (camera->NearClipPlane + 0.5f))));
    EXPECT_TRUE(Near(label.Rotation(), camera->GetNode().Rotation()));
}

TEST_F(Drawing, A2DLineStaysBehindWhenTheCameraTurns) {
    controller.Call(&Stub::Line2D, kOutlined + "From {x: 0.1 y: 0.2} To {x: 0.5 y: 0.9}");
    ExpectOnScreen(kOutline, {0.3f, 0.55f}, {0.4f, 0.7f}, 0.012f);
    const Bounds before = scene.FindComponent<LineRenderer>()->WorldBounds();
    // The line's points were turned into world positions when it was drawn, so turning the camera
    // must not move them, not even by a rounding error.
    camera->GetNode().SetRotation(kNoRotation);
    scene.Step();
    EXPECT_EQ(scene.FindComponent<LineRenderer>()->WorldBounds().Center, before.Center);
}

TEST_F(Drawing, LinesAreRelativeToTheRootAndSolidsToTheWorld) {
    // This step lets the root appear while the service is still at {5, 0, 0}. The later move by 10
    // upwards then shows in the line's points, while the 5 does not.
    scene.Step();
    service->GetNode().SetPosition({5, 10, 0});
    controller.Call(&Stub::Line3D, kOutlined + "From {} To {z: 1}");
    controller.Call(&Stub::Line3D, "Settings {Text: 'axis' Color {}} From {} To {}");
    controller.Call(&Stub::Cube, kFilled + "Center {x: 1} Size {x: 1 y: 2 z: 3}");
    controller.Call(&Stub::Sphere, "Settings {Color {}} Center {y: 1} Radius: 3");
    EXPECT_THAT(Names(), ElementsAre("line", "axis", "Cube", "Sphere"));

    EXPECT_THAT(scene.FindComponent<LineRenderer>()->Points, ElementsAre(Vec3(0, 10, 0), Vec3(0, 10, 1)));
    const Bounds cube = scene.Find("Cube")->GetComponent<Renderer>()->WorldBounds();
    // The root has been raised by 10, yet the cube sits at {1, 0, 0}, as solids take their centre
    // in world space.
    EXPECT_TRUE(Near(cube.Center, kRight));
    EXPECT_TRUE(Near(cube.Extents * 2.0f, {1, 2, 3}));
    EXPECT_TRUE(Near(scene.Find("Sphere")->GetComponent<Renderer>()->WorldBounds().Extents * 2.0f, Vec3(3)));

    controller.Call(&Stub::Clear);
    EXPECT_THAT(Names(), ElementsAre());
}

TEST_F(Drawing, ARefusedRequestDrawsNothing) {
    const auto refuses = [&](auto rpc, const std::string& request) {
        EXPECT_EQ(controller.Status(rpc, request), grpc::UNKNOWN) << request;
    };
    refuses(&Stub::Line2D, "From {} To {}");
    refuses(&Stub::Line2D, kOutlined + "From {} To {x: nan}");
    refuses(&Stub::Line3D, kOutlined + "From {}");
    refuses(&Stub::Line3D, "Settings {Color {} LineWidth: inf} From {} To {}");
    // 3e38 still fits in a float, whose largest value is about 3.4e38, so testing the input for
    // being finite would not be enough to refuse it.
    refuses(&Stub::Rect, kFilled + "Center {} Size {x: 3e38}");
    refuses(&Stub::Rect, "Settings {Color {} FillColor {r: nan a: 1}} Center {} Size {}");
    refuses(&Stub::Cube, "Settings {Color {}} Center {} Size {}");
    refuses(&Stub::Sphere, kOutlined + "Center {} Radius: nan");
    // 65537 is one past the accepted limit, and 2147483647 is the largest 32-bit int, where adding
    // one would overflow.
    for (const std::string rest : {"Segments: -1", "Segments: 65537", "Segments: 2147483647", "Radius: inf"}) {
        refuses(&Stub::Circle, std::string(kFilled).append("Center {} ").append(rest));
    }
    EXPECT_THAT(Names(), ElementsAre());
    // Names() sees only the root's children; this looks through the whole scene for a sphere left
    // elsewhere.
    EXPECT_FALSE(scene.Find("Sphere"));

    // Both ends of the accepted range: 65536 segments is the most, and 0 still yields an outline
    // and a fill.
    controller.Call(&Stub::Circle, kOutlined + "Center {} Segments: 65536");
    controller.Call(&Stub::Circle, kFilled + "Center {} Segments: 0");
    EXPECT_THAT(Names(), ElementsAre("circle", "circle", "circle_fill"));
}

TEST_F(Drawing, GoesOnWithoutTheCameraAndTheRoot) {
    scene.Step();
    scene.Find("DrawRoot")->DestroyImmediate();
    camera->GetNode().DestroyImmediate();
    // A rectangle is placed through the camera and fails without it. The 3D line below needs no
    // camera, and drawing it brings the root back.
    EXPECT_EQ(controller.Status(&Stub::Rect, kFilled + "Center {} Size {}"), grpc::UNKNOWN);
    controller.Call(&Stub::Line3D, kOutlined + "From {} To {}");
    EXPECT_THAT(Names(), ElementsAre("line"));

    service->GetNode().DestroyImmediate();
    EXPECT_EQ(controller.Status(&Stub::Clear), grpc::UNKNOWN);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
