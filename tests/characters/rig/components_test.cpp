/*
 * Checks small components that act on joints: limits, neck and head sharing, capsules, a one-bone
 * chain, gizmos and labels. The tests share a scene with one bone, add children and a component,
 * then step the scene or call the component and compare the pose or the drawn lines. Several
 * components remember the pose they find at the start, so the order of posing, adding and stepping
 * matters.
 */
#include "characters/rig/components/create_capsule_colliders.h"
#include "characters/rig/components/joint_gizmo.h"
#include "characters/rig/components/limit_rotations.h"
#include "characters/rig/components/neck_to_head_rotation_smooth.h"
#include "characters/rig/components/person_id_label_factory.h"
#include "characters/rig/components/single_chain_ik.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "support/engine/near.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using Testing::Near;

class BoneComponents : public testing::Test {
protected:
    // Declared before Bone, whose initializer creates the node in this scene.
    Scene World;
    Node& Bone = World.CreateNode("Spine");
};

TEST_F(BoneComponents, LimitsClampOnlyTheChosenAxesAcrossZero) {
    auto& limits = Bone.AddComponent<LimitRotations>();
    Bone.SetLocalRotation(FromEuler({350, 0, 0}));
    // Takes the current angles as limits. Here x is 350, the same as -10, so raising the maximum
    // to 20 gives a range from -10 to 20 that crosses zero.
    limits.Reset();
    limits.MaxEulerAngles.x = 20;
    limits.LimitX = true;

    Bone.SetLocalRotation(FromEuler({340, 100, 0}));
    World.Step();
    // ApplyOnUpdate is still off, so a step must leave the rotation alone. Calling ApplyLimits()
    // then brings 340, or -20, up to -10, and y stays at 100.
    EXPECT_TRUE(Near(Bone.LocalRotation(), FromEuler({340, 100, 0})));
    limits.ApplyLimits();
    EXPECT_TRUE(Near(Bone.LocalRotation(), FromEuler({-10, 100, 0})));

    // Swapped limits must describe the same range: 50 is still cut to 20.
    std::swap(limits.MinEulerAngles, limits.MaxEulerAngles);
    limits.ApplyOnUpdate = true;
    Bone.SetLocalRotation(FromEuler({50, 0, 30}));
    World.Step();
    EXPECT_TRUE(Near(Bone.LocalRotation(), FromEuler({20, 0, 30})));
}

TEST_F(BoneComponents, TheNeckTakesItsShareOfTheTurnOfTheHead) {
    Node& head = Bone.CreateChild("Head");
    const Quat neckRest = AngleAxis(15, kRight);
    const Quat headRest = AngleAxis(-10, kRight);
    Bone.SetLocalRotation(neckRest);
    head.SetLocalRotation(headRest);
    // The rest pose is taken when the component is added, so the head may be turned only
    // afterwards.
    auto& smooth = Bone.AddComponent<NeckToHeadRotationSmooth>();
    head.SetLocalRotation(AngleAxis(60, kUp) * headRest);
    for (const float ratio : {0.5f, 1.0f, 0.0f}) {
        smooth.Ratio = ratio;
        smooth.UpdateRotations();
        // At 0.5, neck and head take 30 degrees each; at 1 the neck takes the whole 60. The sum
        // stays 60 from round to round, so repeated updates with new ratios do not pile up.
        EXPECT_TRUE(Near(Bone.LocalRotation(), AngleAxis(60 * ratio, kUp) * neckRest));
        EXPECT_TRUE(Near(head.LocalRotation(), AngleAxis(60 * (1 - ratio), kUp) * headRest));
    }
}

TEST_F(BoneComponents, CapsulesReachToTheFirstChild) {
    Node& middle = Bone.CreateChild("Middle", {0, -0.3f, 0});
    Node& end = middle.CreateChild("End", {0.1f, 0.1f, 0});
    // Bone is listed twice but must still get a single collider.
    Bone.AddComponent<SkinnedMeshRenderer>().Bones = {Bone, middle, end, Bone};
    Bone.AddComponent<CreateCapsuleColliders>();
    World.Step();

    ASSERT_EQ(Bone.GetComponents<CapsuleCollider>().size(), 1u);
    const CapsuleCollider& capsule = *Bone.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.Direction, Axis::Y);
    EXPECT_FLOAT_EQ(capsule.Height, 0.3f);
    // The radius is a fifth of the height, and the centre lies halfway to the child.
    EXPECT_FLOAT_EQ(capsule.Radius, 0.06f);
    EXPECT_TRUE(Near(capsule.Center, {0, -0.15f, 0}));
    // The child lies equally far along X and Y, and the tie goes to Y.
    EXPECT_EQ(middle.GetComponent<CapsuleCollider>()->Direction, Axis::Y);
    EXPECT_FALSE(end.GetComponent<CapsuleCollider>());
}

TEST_F(BoneComponents, ASingleChainKeepsOneSideToItsTarget) {
    Bone.SetLocalRotation(AngleAxis(40, kUp));
    Node& limb = Bone.CreateChild("Limb", kUp);
    limb.SetLocalRotation(FromEuler({10, 20, 30}));
    auto& chain = limb.AddComponent<SingleChainIK>();
    World.Step();
    chain.Target = World.CreateNode("Target", {0, 1, 2});
    // The direction to the target as the limb sees it must be measured before the step. Once the
    // target moves to (3, 1, 0), straight to the right of the limb at (0, 1, 0), this same side
    // has to point right.
    const Vec3 side = Normalize(limb.InverseTransformPoint(chain.Target->Position()));
    World.Step();

    chain.Target->SetPosition({3, 1, 0});
    World.Step();
    EXPECT_TRUE(Near(limb.Rotation() * side, kRight));

    Overlay overlay;
    chain.DrawOverlay(overlay);
    const auto ends = overlay.LineEnds();
    ASSERT_EQ(ends.size(), 16u);
    // Line ends come in pairs, so 13 and 15 are the far ends of the last two lines.
    EXPECT_TRUE(Near(ends[13].Position, ends[15].Position)) << "the arc ends on the direction at rest";
}

TEST_F(BoneComponents, GizmosTakeTheColoursOfTheFirstOne) {
    auto& root = Bone.AddComponent<JointGizmo>();
    root.Color = kYellow;
    root.RightColor = kBlack;
    // The ending of the name chooses the side, in upper or lower case. Red is the left colour that
    // root keeps by default, and a name without a side takes the main colour.
    for (const auto& [name, color] : {std::pair{"Hand_R", kBlack}, {"hand_l", kRed}, {"Chest", kYellow}}) {
        auto& gizmo = Bone.CreateChild(name).AddComponent<JointGizmo>();
        Overlay overlay;
        gizmo.DrawOverlay(overlay);
        EXPECT_EQ(overlay.Ink, color);
        gizmo.DrawSelectedOverlay(overlay);
        EXPECT_EQ(overlay.Ink, kGreen);
    }
    root.SetEnabled(false);
    Overlay overlay;
    root.DrawOverlay(overlay);
    EXPECT_TRUE(overlay.LineEnds().empty());
}

TEST_F(BoneComponents, ALabelFloatsOverItsJointAndFacesTheCamera) {
    Node& head = Bone.CreateChild("Head");
    Node& label = Utilities::PersonIdLabelFactory::CreateLabel("7", Bone, head);
    // There is no camera yet, and the label has to bear that.
    World.Step();
    Node& camera = CreateMainCamera(World, {5, 3, 1}).GetNode();
    head.SetPose({{1, 1.6f, 1}, FromEuler({40, 40, 40})});
    for (int frame = 0; frame < 2; ++frame) World.Step();
    // The label floats 0.5 above the joint along the world's vertical, whatever the tilt of the
    // head.
    EXPECT_TRUE(Near(label.Find("LabelCanvas")->Position(), {1, 2.1f, 1}));
    EXPECT_TRUE(Near(label.Rotation(), AngleAxis(90, kUp)));

    // Straight above the label there is no horizontal direction to turn to, so it keeps its last
    // rotation.
    camera.SetPosition({1, 5, 1});
    World.Step();
    EXPECT_TRUE(Near(label.Rotation(), AngleAxis(90, kUp)));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
