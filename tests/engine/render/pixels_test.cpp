/*
 * Draws small scenes and compares the area and colour of what appears with values worked out by
 * hand. Add places a coloured shape, and Shoot renders the camera into target and fails on a
 * logged failure. The same picture can then be read again from target until the next shot. Tests
 * of the screen use ReadScreen instead, which gives 1280 by 720 pixels.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/device/devices.h"
#include "engine/device/fixed_device_information.h"
#include "engine/image/codec.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/planar_mirror.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene.h"
#include "support/engine/log_capture.h"
#include "support/graphics/graphics.h"

namespace Kivra::Engine {
namespace {

using Testing::AreaOf;
using Testing::Covers;
using Testing::IsAlike;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

/// The camera's focal length is 50 pixels: a point (x, y, 5) lands on (100 + 10 x, 50 - 10 y).
class Pixels : public testing::Test {
protected:
    Pixels() {
        // Half the height, 50 pixels, divided by the tangent of 45 degrees gives the focal length
        // of 50.
        camera.FieldOfView = 90;
        camera.ShowsSky = false;
    }

    const Image& Shoot() {
        camera.Render(target);
        EXPECT_EQ(log.Failures(), std::vector<std::string>());
        return target.Pixels();
    }

    Node& Add(Primitive shape, const Color& color, const Vec3& position, float size = 2) {
        Node& node = CreatePrimitive(scene, shape, Material::Unlit(color));
        node.SetPosition(position);
        node.SetLocalScale(Vec3(size));
        return node;
    }

    Testing::LogCapture log;
    Testing::Graphics graphics;
    Scene scene;
    Camera& camera = CreateMainCamera(scene);
    RenderSystem& system = scene.Use<RenderSystem>();
    RenderTarget target{200, 100};
};

TEST_F(Pixels, ACubeLandsWhereAPinholeCameraPutsItAlsoInAJpeg) {
    // The camera looks along x, so the cube is 6 ahead, 5 to the right and 3 up. Its near face
    // ends at 100 + 50 * 6 / 5 = 160 and 50 - 50 * 4 / 5 = 10.
    camera.GetNode().SetPose({{1, 0, 0}, AngleAxis(90, kUp)});
    Add(Primitive::Cube, kWhite, {7, 3, -5});
    // The near face, 5 m away, gives the outer edges; the far one, 7 m away, the inner.
    const Rect expected{{100 + 50 * 4 / 7.0f, 10}, {160, 50 - 50 * 2 / 7.0f}};
    EXPECT_TRUE(Covers(Shoot(), kWhite, expected));
    EXPECT_TRUE(Covers(DecodeImage(EncodeJpeg(target.Pixels(), 30)).value(), kWhite, expected, 0.5f));

    Mat4 shifted = camera.ProjectionFor({200, 100});
    // Column 2, row 0 adds half of the view z to the clip x. As w is the negated z, everything
    // moves by half of the half width of 100, 50 pixels to the left.
    shifted[2][0] = 0.5f;
    camera.SetProjectionMatrix(shifted);
    EXPECT_TRUE(Covers(Shoot(), kWhite, {expected.Min - Vec2(50, 0), expected.Max - Vec2(50, 0)}));
}

TEST_F(Pixels, NearHidesFarAndGlassBlendsFromFarToNear) {
    Add(Primitive::Quad, kGreen.WithAlpha(0.5f), {0, 0, 3});
    Add(Primitive::Quad, kRed, {0, 0, 5});
    Add(Primitive::Quad, kBlue.WithAlpha(0.5f), {0, 0, 4});
    Add(Primitive::Quad, kWhite, {0, 0, 6});
    Add(Primitive::Quad, kWhite.WithAlpha(0.9f), {0, 0, 7});
    // Blue over red gives (0.5, 0, 0.5), then green over that (0.25, 0.5, 0.25). Blending in the
    // order of adding would give (0.25, 0.25, 0.5). Both white quads are behind the red one.
    EXPECT_TRUE(IsAlike(Shoot().Pixel(100, 50), {0.25f, 0.5f, 0.25f}, 0.02f));
    EXPECT_EQ(target.Pixels().Pixel(100, 50).a, 1);
}

TEST_F(Pixels, MasksFlagsAndBackFacesHide) {
    Node& quad = Add(Primitive::Quad, kRed, {0, 0, 5});
    const auto renderer = quad.GetComponent<Renderer>();
    const auto isSeen = [&] { return AreaOf(Shoot(), kRed).has_value(); };
    quad.SetLayer(31);
    EXPECT_TRUE(isSeen());
    camera.CullingMask = 255;
    EXPECT_FALSE(isSeen());
    quad.SetLayer(7);
    // A mirrored scale reverses the winding of the triangles, but the front must still count as
    // the front.
    quad.SetLocalScale({-2, 2, 2});
    EXPECT_TRUE(isSeen());
    quad.SetRotation(AngleAxis(180, kUp));
    EXPECT_FALSE(isSeen());
    renderer->SharedMaterial()->IsDoubleSided = true;
    EXPECT_TRUE(isSeen());
    renderer->SetEnabled(false);
    EXPECT_FALSE(isSeen());
}

TEST_F(Pixels, ATextureStandsUprightAndFollowsItsEdits) {
    const auto texture = std::make_shared<Texture>(Image(40, 40, kBlue));
    Add(Primitive::Quad, kWhite, {0, 0, 5}, 4).GetComponent<Renderer>()->OwnMaterial()->SetTexture(texture);
    EXPECT_TRUE(Covers(Shoot(), kBlue, {{80, 30}, {120, 70}}));
    // Fills the first ten rows and columns, which must appear at the upper left. The texture was
    // already drawn once, so the edit has to reach the device again.
    for (int i = 0; i < 100; ++i) texture->Edit().SetPixel(i % 10, i / 10, kRed);
    EXPECT_TRUE(Covers(Shoot(), kRed, {{80, 30}, {90, 40}}));
}

TEST_F(Pixels, ASkinFollowsItsBonesAndIsLitRightUnderAnUnevenScale) {
    MeshData data = PrimitiveMesh(Primitive::Quad)->Data();
    // Vertices 0 and 1 follow the root, 2 and 3 the top; the second bind pose undoes the top's
    // height of 0.5.
    data.Skin = {{{0}}, {{0}}, {{1}}, {{1}}};
    data.BindPoses = {kIdentity, Trs({0, -0.5f, 0}, kNoRotation)};
    data.Normals.assign(4, Normalize(Vec3(1, 0, -1)));
    Node& root = scene.CreateNode("Root", {0, 0, 5});
    Node& top = root.CreateChild("Top", {0, 0.5f, 0});
    auto& skin = scene.CreateNode("Skin", {50, 50, 50}).AddComponent<SkinnedMeshRenderer>();
    skin.SharedMesh = Mesh::Create(data);
    skin.Bones = {root, top};
    skin.SetSharedMaterial(Material::Unlit(kRed));
    // The upper edge rises to y = 3, which is pixel 50 - 30 = 20; the root's scale of 4 widens x
    // to 2 on either side, pixels 80 to 120.
    top.SetLocalPosition({0, 3, 0});
    root.SetLocalScale({4, 1, 1});
    EXPECT_TRUE(Covers(Shoot(), kRed, {{80, 20}, {120, 55}}));
    EXPECT_FLOAT_EQ(skin.WorldBounds().Max().y, 3);

    // Stretching along x turns the normal away from x, straight into this sun.
    system.Light = {.SunDirection = {-0.25f, 0, 1}, .Sun = kWhite, .SkyAmbient = kBlack, .GroundAmbient = kBlack};
    skin.SharedMaterial()->IsLit = true;
    // The normal becomes (0.25, 0, -1), opposite to the sun, for full light. Scaled like a
    // position it would be (4, 0, -1) and get only about 0.47 of it.
    EXPECT_TRUE(IsAlike(Shoot().Pixel(100, 40), kRed, 0.01f));

    top.DestroyImmediate();
    Shoot();
}

TEST_F(Pixels, ALoopedLineHasItsWidthAndClosesWithSharpCorners) {
    auto& line = scene.CreateNode("Line", {9, 9, 9}).AddComponent<LineRenderer>();
    // The point with a NaN and the repeated one must leave no trace. The rest form a square from
    // 90 to 110 across, widened by half the line's width, 3 pixels, on either side.
    line.Points = {{-1, -1, 5}, {1, -1, 5}, {kNan, 0, 0}, {1, 1, 5}, {1, 1, 5}, {-1, 1, 5}};
    line.Width = 0.6f;
    line.SetSharedMaterial(Material::Unlit(kGreen));
    EXPECT_EQ(Shoot().Pixel(90, 50), kBlack);
    line.Loop = true;
    EXPECT_TRUE(Covers(Shoot(), kGreen, {{87, 37}, {113, 63}}));
    EXPECT_EQ(target.Pixels().Pixel(90, 50), kGreen);
    EXPECT_EQ(target.Pixels().Pixel(88, 38), kGreen);
    EXPECT_EQ(target.Pixels().Pixel(100, 50), kBlack);
}

TEST_F(Pixels, InstancesLastOneFrameHoweverManyTheyAre) {
    std::vector<Mat4> places(700, Trs({-3, 0, 5}, kNoRotation));
    places[300] = Mat4(kNan);
    places.back() = Trs({3, 2, 5}, kNoRotation);
    system.DrawInstanced(PrimitiveMesh(Primitive::Quad), Material::Unlit(kRed), places, 0);
    system.DrawInstanced(PrimitiveMesh(Primitive::Quad), Material::Unlit(kBlue), places, 9);
    camera.CullingMask = LayerBit(0);
    // Instances handed in before a step show in the frame after it; the next step clears them.
    scene.Step();
    EXPECT_TRUE(Covers(Shoot(), kRed, {{65, 25}, {135, 55}}));
    scene.Step();
    EXPECT_FALSE(AreaOf(Shoot(), kRed));
}

TEST_F(Pixels, PointsTakeSizeAndColourAlongTheTrail) {
    const MaterialPtr look = Material::Unlit();
    look->SetColor("_StartColor", kRed);
    look->SetColor("_EndColor", kBlue);
    look->SetColor("_SelectedColor", kGreen);
    look->SetFloat("_StartSize", 1);
    look->SetFloat("_EndSize", 2);
    look->SetFloat("_SelectedSize", 3);
    // Point 1 takes the selected look instead of one between start and end: size 3 is 30 pixels,
    // 85 to 115.
    look->SetInt("_SelectedIndex", 1);
    const MeshData trail{
        .Kind = Topology::Points, .Positions = {{-5, 0, 5}, {0, 0, 5}, {5, 0, 5}}, .Indices = {0, 1, 2}};
    AddMeshRenderer(scene.CreateNode("Trail"), Mesh::Create(trail), look);
    EXPECT_TRUE(Covers(Shoot(), kRed, {{45, 45}, {55, 55}}));
    EXPECT_TRUE(Covers(target.Pixels(), kGreen, {{85, 35}, {115, 65}}));
    EXPECT_TRUE(Covers(target.Pixels(), kBlue, {{140, 40}, {160, 60}}));
}

TEST_F(Pixels, AMirrorShowsWhatIsBeforeItAndNotWhatIsBehind) {
    Node& mirror = scene.CreateNode("Mirror", {1, 1, 2});
    mirror.SetLocalScale({2, 2, 1});
    mirror.AddComponent<PlanarMirror>().Tint = kWhite;
    // Stands behind the camera, 3 before the glass at z = 2, so its image is 3 beyond the glass,
    // at z = 5.
    Add(Primitive::Quad, kRed, {0, 2, -1}).SetRotation(AngleAxis(180, kUp));
    Add(Primitive::Sphere, kBlue, {1.5f, 1.5f, 3}, 1);
    // The image stands at z = 5, and its left half is beside the glass.
    EXPECT_TRUE(Covers(Shoot(), kRed, {{100, 20}, {110, 40}}));
    EXPECT_FALSE(AreaOf(target.Pixels(), kBlue));

    target.Resize(100, 50);
    EXPECT_TRUE(Covers(Shoot(), kRed, {{50, 10}, {55, 20}}));
}

struct Banners : Drawable {
    void Draw(DrawList& list) override {
        const std::uint32_t indices[] = {0, 1, 2};
        const BatchVertex all[] = {{kZero, {}, kBlue}, {{900, 0, 0}, {}, kBlue}, {{0, 900, 0}, {}, kBlue}};
        // Heights count from the lower edge. At x = 100 the slanted side is 68 * (1 - 100 / 400) =
        // 51 high, so row 60, about 40 up, is green and row 40, about 60 up, is not.
        const BatchVertex corner[] = {{kZero, {}, kGreen}, {{400, 0, 0}, {}, kGreen}, {{0, 68, 0}, {}, kGreen}};
        const Batch behind{all, indices};
        const Batch over{corner, indices};
        // Added first but drawn last: the pass sets the order, not the call.
        list.AddScreenBatches({&over, 1});
        list.AddScreenBatches({&behind, 1}, kIdentity, Pass::Backdrop);
    }
};

TEST_F(Pixels, ScreenBatchesLieBehindAndOverTheScene) {
    camera.ShowsSky = true;
    scene.CreateNode("Banners").AddComponent<Banners>();
    Add(Primitive::Quad, kRed, {0, 0, 150}, 90);
    EXPECT_EQ(Shoot().Pixel(5, 5), kBlue);
    EXPECT_EQ(target.Pixels().Pixel(100, 40), kRed);
    EXPECT_EQ(target.Pixels().Pixel(100, 60), kGreen);
}

TEST_F(Pixels, MultisamplingSoftensEdges) {
    Add(Primitive::Sphere, kWhite, {0, 0, 5});
    EXPECT_FALSE(AreaOf(Shoot(), {0.5f, 0.5f, 0.5f}, 0.3f));
    system.Multisampling = 64;
    EXPECT_TRUE(AreaOf(Shoot(), {0.5f, 0.5f, 0.5f}, 0.3f));
}

struct Ring : Component, IOverlaySource {
    void DrawOverlay(Overlay& overlay) override {
        overlay.Ink = kGreen;
        overlay.DrawWireSphere({0, 0, 5}, 1);
    }
};

TEST_F(Pixels, OverlaysShowOnlyInTheEditor) {
    scene.CreateNode("Ring").AddComponent<Ring>();
    Image screen;
    system.ReadScreen(screen);
    EXPECT_FALSE(AreaOf(screen, kGreen));
    // Held in a variable, because a temporary would be gone before the screen is read.
    const Subscription editor = InstallDevice<IDeviceInformation>(
        std::make_shared<FixedDeviceInformation>(DeviceDescription{.Platform = RuntimePlatform::Editor}));
    system.ReadScreen(screen);
    // The screen's focal length is 360, and a sphere of radius 1 seen from 5 away reaches 360 /
    // sqrt(24) = 73 pixels from the middle at (640, 360).
    EXPECT_TRUE(Covers(screen, kGreen, {{567, 287}, {713, 433}}));
}

TEST_F(Pixels, WildValuesAndALostCameraBreakNothing) {
    Add(Primitive::Quad, kRed, {0, 0, 5});
    CreatePrimitive(Add(Primitive::Cube, kBlue, {0, 0, 9}, 0), Primitive::Sphere).AddComponent<PlanarMirror>();
    Node& overflowing = CreatePrimitive(Add(Primitive::Cube, kBlue, {3e38f, 0, 0}, 1e30f), Primitive::Sphere);
    overflowing.SetLocalScale(Vec3(1e30f));
    overflowing.AddComponent<PlanarMirror>();
    EXPECT_TRUE(Covers(Shoot(), kRed, {{90, 40}, {110, 60}}));
    for (const float value : {0.0f, kNan, 3e38f}) {
        // A matrix of zeros has no inverse, and one of NaN no usable one, yet the point worked out
        // from the screen must stay finite.
        camera.SetProjectionMatrix(Mat4(value));
        Shoot();
        EXPECT_TRUE(IsFinite(camera.ScreenToWorldPoint({1, 2, 3})));
    }

    camera.PostRender.Add([this] { camera.GetNode().DestroyImmediate(); });
    Shoot();
    // The camera was destroyed during its own rendering, so from here on the test asks only the
    // system, whose screen must be black.
    scene.Step();
    Image screen;
    system.ReadScreen(screen);
    EXPECT_EQ(screen, Image(1280, 720, kBlack));
}

TEST_F(Pixels, DeviceMemoryGoesWithItsOwners) {
    Node& node = Add(Primitive::Quad, kWhite, {0, 0, 5});
    scene.Step();
    EXPECT_EQ(system.GpuResourceCount(), 0u);
    node.GetComponent<MeshRenderer>()->SharedMesh = Mesh::Create(PrimitiveMesh(Primitive::Cube)->Data());
    node.GetComponent<Renderer>()->OwnMaterial()->SetTexture(std::make_shared<Texture>(Image(2, 2, kRed)));
    auto other = std::make_unique<RenderTarget>(8, 8);
    // Drawing is what takes device memory: for the copied mesh, the texture and this target, 3 in
    // all. The fixture's own target isn't drawn to here and doesn't count.
    camera.Render(*other);
    EXPECT_EQ(system.GpuResourceCount(), 3u);

    other.reset();
    node.DestroyImmediate();
    scene.Step();
    scene.Step();
    EXPECT_EQ(system.GpuResourceCount(), 0u);
}

}  // namespace
}  // namespace Kivra::Engine
