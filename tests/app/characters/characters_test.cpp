/*
 * Checks the character models first as data and then as pictures. The data tests walk bone paths,
 * mesh triangles and the frames of the dance without drawing. The Portraits tests pose a model,
 * call Shoot to step the scene and render it, and then ask Shows whether the pixel at a projected
 * bone position differs from the background. Shows reads the last picture with the current camera,
 * so Shoot must come first and the camera must stay put in between.
 */
#include <fstream>

#include "app/characters/blueprints.h"
#include "app/characters/hand_model.h"
#include "app/motion/movements.h"
#include "characters/hands/hand_ik_solver.h"
#include "characters/rig/components/person_id_label_factory.h"
#include "characters/rig/kivra_character.h"
#include "engine/image/codec.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/engine/near.h"
#include "support/graphics/graphics.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using namespace Stage::SDK;
using Testing::Near;

/// Points up with the right hand, holds the left fist low, lifts the left knee and looks to the right.
constexpr HumanPose kAsymmetric{
    .Pelvis = {0, -12, 0},
    .Chest = {4, 16, 7},
    .Head = {-6, 14, 0},
    .LeftArm = {30, 10, -20, 85, {.Curl = {1, 1, 1, 1, 1}, .Spread = 0}},
    .RightArm = {100, 15, 75, 65, {.Roll = -70, .Curl = {0, 0, 0, 0.9f, 0.9f}, .Spread = 10}},
    .LeftLeg = {70, 14, 10, 90, 20},
    .RightLeg = {8, 2, 10, 16, -8}};

// The cross product of two edges gives the side from which a triangle's corners run
// counter-clockwise. Its dot product with the sum of the three vertex normals is positive only if
// that side agrees with the normals; a triangle without area gives 0 and fails too. The assertion
// leaves this helper at the first bad triangle, but the calling test goes on.
void ExpectFacesOutwards(const MeshData& mesh) {
    for (std::size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto [a, b, c] = std::array{mesh.Indices[i], mesh.Indices[i + 1], mesh.Indices[i + 2]};
        const Vec3 front = glm::cross(mesh.Positions[b] - mesh.Positions[a], mesh.Positions[c] - mesh.Positions[a]);
        ASSERT_GT(glm::dot(front, mesh.Normals[a] + mesh.Normals[b] + mesh.Normals[c]), 0) << "triangle " << i / 3;
    }
}

TEST(Blueprints, EachIsAValidCharacterWhoseBonesScriptsFindByPath) {
    Scene scene;
    const std::vector<Ref<Node>> blueprints = CreateCharacterBlueprints(scene);
    EXPECT_EQ(blueprints.back()->Name(), "Invisible (Tavro)");
    for (const Ref<Node>& blueprint : blueprints) {
        SCOPED_TRACE(blueprint->Name());
        Node& model = scene.Instantiate(*blueprint);
        EXPECT_TRUE(model.GetComponent<KivraCharacter>()->ValidateCharacter());
        const Ref<Node> chest = model.Find("Hips/Spine/Chest/UpperChest");
        EXPECT_TRUE(chest->Find("Neck/Head"));
        const Ref<Node> leftHand = chest->Find("LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand");
        // Pins down the axes of the model: its left side lies at negative x, its right side at
        // positive x, and its toes point towards positive z.
        EXPECT_LT(leftHand->Find("LeftRingProximal/LeftRingIntermediate/LeftRingDistal/LeftRingTip")->Position().x, 0);
        const Vec3 rightToes = model.Find("Hips/RightUpperLeg/RightLowerLeg/RightFoot/RightToes")->Position();
        EXPECT_TRUE(rightToes.x > 0 && rightToes.z > 0);

        const MeshData& mesh = model.FindComponent<SkinnedMeshRenderer>()->SharedMesh->Data();
        EXPECT_LT(mesh.Indices.size() / 3, 8000u);
        // The lowest vertex must lie within 0.005 of height zero, so that the model neither floats
        // above the floor nor sinks into it.
        EXPECT_NEAR(std::ranges::min(mesh.Positions, {}, [](const Vec3& p) { return p.y; }).y, 0, 0.005f);
        ExpectFacesOutwards(mesh);
    }
}

TEST(Movements, TheDanceLoopsWithoutAJump) {
    // Starting from the pose at the very end makes frame 0 compare the end of the dance with its
    // beginning, which is the check that the loop closes.
    SkeletonJoints previous = JointsOf(Dancing(kDanceSeconds));
    for (int frame = 0; frame < kDanceSeconds * 60; ++frame) {
        const SkeletonJoints joints = JointsOf(Dancing(static_cast<float>(frame) / 60));
        // The tolerance applies to one frame of a sixtieth of a second, so a joint may move at a
        // speed of about 0.08 * 60 = 4.8 per second before this fails.
        for (std::size_t j = 0; j < joints.size(); ++j) ASSERT_TRUE(Near(joints[j], previous[j], 0.08f)) << frame;
        previous = joints;
    }
}

/// The pictures are also left in the temporary folder, for people to look at.
class Portraits : public testing::Test {
protected:
    Portraits() {
        // Shows takes a pixel of the background color for empty space, so the background has to be
        // one flat color without a sky.
        View.ShowsSky = false;
        View.BackgroundColor = {0.8f, 0.83f, 0.87f};
        View.FieldOfView = 25;
        World.Use<RenderSystem>().Light.SunDirection = {0.4f, -0.6f, -0.7f};
        World.Use<RenderSystem>().Multisampling = 4;
    }

    void Shoot(const std::string& name, const Vec3& from, const Vec3& subject) {
        View.GetNode().SetPosition(from);
        View.GetNode().LookAt(subject);
        World.Step();
        View.Render(Target);
        const std::vector<std::uint8_t> png = EncodePng(Target.Pixels());
        std::ofstream(testing::TempDir() + "kivra_" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    /// Whether the last picture shows anything in the direction of `point`.
    bool Shows(const Vec3& point) const {
        // Dividing by w gives coordinates from -1 to 1, which are scaled to the picture, with y
        // turned over because pixel rows count from the top. In the 600 by 900 target, (0, 0)
        // becomes pixel (300, 450) and (0.5, 0.5) becomes (450, 225). The point must lie in front
        // of the camera and within the picture.
        const Vec4 clip = View.ProjectionFor({Target.Width(), Target.Height()}) * View.WorldToView() * Vec4(point, 1);
        const glm::ivec2 pixel(Vec2(1 + clip.x / clip.w, 1 - clip.y / clip.w) * Vec2(Target.Width(), Target.Height()) /
                               2.0f);
        return !Testing::IsAlike(Target.Pixels().Pixel(pixel.x, pixel.y), View.BackgroundColor, 0.02f);
    }

    // Members are built in this order and destroyed in reverse. The graphics support therefore
    // exists before the scene and the render target and outlives both, and the scene exists before
    // the camera that is created in it.
    Testing::Graphics Graphics;
    Scene World;
    Camera& View = CreateMainCamera(World);
    RenderTarget Target{600, 900};
};

TEST_F(Portraits, EveryCharacterIsDrawnWhereItsBonesAre) {
    const SkeletonJoints joints = JointsOf(kAsymmetric);
    for (const Ref<Node>& blueprint : CreateCharacterBlueprints(World)) {
        // Cuts the name at its first space, so "Invisible (Tavro)" becomes "Invisible", which
        // serves both as the file name and in the comparison below.
        const std::string name = blueprint->Name().substr(0, blueprint->Name().find(' '));
        Node& model = World.Instantiate(*blueprint);
        auto& hands = model.AddComponent<HandIKSolver>();
        KivraCharacter& character = *model.GetComponent<KivraCharacter>();
        character.Solve(joints);
        hands.Solve(TrackedHandOf(joints, Joints::LeftWrist), TrackedHandOf(joints, Joints::RightWrist), false);
        Shoot(name, {-1, 1.4f, 4.8f}, {0, 1, 0});

        for (const Node& bone : character.Bones.Hips->Subtree()) {
            const bool isTip = bone.Name().ends_with("Tip");
            // Tip bones are excused. For the others the expectation turns round with the
            // character: each bone must be covered by something drawn, while for the invisible one
            // each must show plain background.
            EXPECT_TRUE(isTip || Shows(bone.Position()) == (name != "Invisible")) << name << ' ' << bone.Name();
        }
        // Mirrors the raised right wrist to the other side of the body, where this pose leaves
        // empty space. A character drawn with left and right swapped would pass the bone checks
        // less surely than it would fail here.
        EXPECT_FALSE(Shows(character.Bones.RightWrist->Position() * Vec3(-1, 1, 1))) << name;
        // Removed at once, so that this character does not stand in the next one's picture.
        model.DestroyImmediate();
    }
}

TEST_F(Portraits, ALoneHandHasEveryTrackedJointInsideIt) {
    Node& model = World.CreateNode("Hand");
    BuildHandModel(model, HandType::RightHand, {0.9f, 0.6f, 0.4f});
    ExpectFacesOutwards(model.FindComponent<SkinnedMeshRenderer>()->SharedMesh->Data());
    Shoot("hand", {0.5f, 0.1f, 0.3f}, {0, 0.08f, 0.02f});
    const FingerJoints bones = GetQuestRightFingerJoints(*model.GetComponent<HumanoidBoneMap>());
    for (const Ref<Node>& bone : bones) EXPECT_TRUE(Shows(bone->Position())) << bone->Name();
    EXPECT_GT(bones[IndexOf(HandJointType::ThumbTip)]->Position().z, 0.04f);
}

TEST_F(Portraits, ALabelHangsOverTheHead) {
    Node& model = World.Instantiate(*CreateCharacterBlueprints(World).front());
    Node& head = *model.GetComponent<KivraCharacter>()->Bones.head;
    Utilities::PersonIdLabelFactory::CreateLabel("I", model, head);
    // Set before the picture is taken, because Shows compares the rendered pixels with whatever
    // this color is at the time of the check.
    View.BackgroundColor = {0.2f, 0.25f, 0.3f};
    Shoot("label", {0.8f, 1.7f, 3}, {0, 1.65f, 0});
    // Half a unit above the head bone there is nothing but the label to cover the background.
    EXPECT_TRUE(Shows(head.Position() + kUp * 0.5f));
}

}  // namespace
}  // namespace Kivra::App
