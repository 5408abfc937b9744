/*
 * Checks mesh data, material sharing, the camera's screen mapping and the fly camera's answer to
 * input, all without drawing a picture. The tests that need a scene build their own and change it
 * through components, and where time matters they run frames by hand with Step. Expected values
 * follow from round numbers such as a 90 degree turn or view.
 */
#include <gtest/gtest.h>

#include "engine/device/devices.h"
#include "engine/render/camera.h"
#include "engine/render/fly_camera.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "support/engine/near.h"

namespace Kivra::Engine {
namespace {

using Testing::Near;

TEST(Primitives, HaveTheirSizesAndFaceOutward) {
    const Vec3 sizes[] = {{1, 1, 1}, {1, 2, 1}, {1, 2, 1}, {1, 1, 1}, {10, 0, 10}, {1, 1, 0}};
    for (int shape = 0; shape < 6; ++shape) {
        const Mesh& mesh = *PrimitiveMesh(static_cast<Primitive>(shape));
        EXPECT_TRUE(Near(mesh.LocalBounds().Size(), sizes[shape])) << shape;
        const MeshData& data = mesh.Data();
        for (std::size_t i = 0; i < data.Indices.size(); i += 3) {
            const auto at = [&](int corner) { return data.Positions[data.Indices[i + corner]]; };
            // The cross product of two edges must not point against the first corner's normal,
            // which fixes the winding. A triangle without area gives zero, so the bound lies just
            // below zero.
            ASSERT_GT(glm::dot(glm::cross(at(1) - at(0), at(2) - at(0)), data.Normals[data.Indices[i]]), -1e-6f);
        }
    }
    EXPECT_THROW(PrimitiveMesh(static_cast<Primitive>(6)), std::out_of_range);
}

TEST(Mesh, RefusesArraysThatDisagree) {
    EXPECT_THROW(Mesh::Create({.Positions = {kZero}, .Indices = {0, 0, 1}}), std::invalid_argument);
    EXPECT_THROW(Mesh::Create({.Positions = {kZero}, .Colors = {kRed, kRed}}), std::invalid_argument);
    EXPECT_THROW(Mesh::Create({.Positions = {kZero}, .Skin = {BoneWeights()}}), std::invalid_argument);
}

TEST(Renderer, CopiesShareASharedMaterialButNotAnOwnOne) {
    Scene scene;
    Node& blueprint = CreatePrimitive(scene.CreateBlueprint("Thing"), Primitive::Cube, Material::Lit(kRed));
    const auto first = scene.Instantiate(blueprint).GetComponent<Renderer>();
    EXPECT_EQ(first->SharedMaterial(), blueprint.GetComponent<Renderer>()->SharedMaterial());

    // OwnMaterial gives this renderer a material apart from the blueprint's, which stays red.
    // Copying the renderer copies that material too, so the later blue does not reach the second
    // one, which stays green.
    first->OwnMaterial()->SetColor(kGreen);
    const auto second = scene.Instantiate(first->GetNode()).GetComponent<Renderer>();
    first->OwnMaterial()->SetColor(kBlue);
    EXPECT_EQ(second->SharedMaterial()->GetColor(), kGreen);
    EXPECT_EQ(blueprint.GetComponent<Renderer>()->SharedMaterial()->GetColor(), kRed);
}

TEST(Camera, TheMainOneRunsAndMapsScreenAndWorld) {
    Scene scene;
    scene.CreateNode("Other").AddComponent<Camera>();
    Camera& camera = CreateMainCamera(scene, {0, 1, 0});
    EXPECT_EQ(Camera::Main(scene), &camera);
    camera.FieldOfView = 90;
    camera.GetNode().SetRotation(AngleAxis(90, kUp));
    camera.GetNode().SetLocalScale(Vec3(3));
    // At depth 2 a 90 degree view reaches 2 units up from its centre, or 360 pixels. The point is
    // 360 pixels right of and above (640, 360), so 2 units each way. Turned by 90 degrees, right
    // is -z and forward is x. The node's scale of 3 must not count.
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({1000, 720, 2}), {2, 3, -2}));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({2, 3, -2}), {1000, 720, 2}, 0.01f));
    EXPECT_TRUE(Near(camera.ScreenPointToRay({640, 360}).Direction, kRight));

    RenderTarget target(4, 4);
    EXPECT_THROW(camera.Render(target), std::runtime_error);
    camera.SetEnabled(false);
    // The camera on "Other" is still enabled, but it does not take the main one's place.
    EXPECT_FALSE(Camera::Main(scene));
}

TEST(FlyCamera, LooksWithTheRightButtonAndLeavesATakenKeyboardAlone) {
    const auto input = std::make_shared<Input>();
    const Subscription installed = InstallDevice<Input>(input);
    Scene scene;
    Node& node = scene.CreateNode("Eyes").AddComponent<FlyCamera>().GetNode();
    const auto drag = [&](Key button) {
        input->Press(button);
        input->NextFrame();
        input->MoveMouse(input->MousePosition() + Vec2(600, 100));
        scene.Step(1);
        input->Release(button);
    };
    drag(Key::MouseLeft);
    EXPECT_TRUE(Near(node.Forward(), kForward));
    drag(Key::MouseRight);
    // 600 pixels turn by 90 degrees and 100 by 15, so 0.15 degrees a pixel.
    EXPECT_TRUE(Near(node.Rotation(), FromEuler({-15, 90, 0})));

    input->Press(Key::W);
    scene.Step(1);
    input->SetKeyboardTaken(true);
    scene.Step(1);
    // One second moves 1.5 units on the level, although the view is tilted by 15 degrees. The
    // second step adds nothing, or x would be 3.
    EXPECT_TRUE(Near(node.Position(), {1.5f, 0, 0}));
}

}  // namespace
}  // namespace Kivra::Engine
