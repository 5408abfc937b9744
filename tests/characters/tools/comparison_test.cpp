/*
 * Tests separate helpers for judging and showing motion: pose scores between two characters, a
 * ball that rolls as it moves, bounded heaps and a trail of points. The pose tests use characters
 * made from the consumer's first blueprint, alike until a test moves one. A pose score is 1 for
 * equal poses and falls off exponentially with the mean difference of the chosen bones. The other
 * tests need no more than a scene of their own or none.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "characters/comparison/heaps.h"
#include "characters/comparison/humanoid_pose_compare.h"
#include "characters/comparison/point_cloud.h"
#include "characters/comparison/rotate_by_movement.h"
#include "support/engine/near.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using Testing::Near;
using enum HumanBodyBones;

class PoseCompare : public Testing::ConsumerTest {
protected:
    HumanoidBoneMap& Character() {
        return *Scene.Instantiate(Consumer.CharacterBlueprints[0]->GetNode()).GetComponent<HumanoidBoneMap>();
    }

    // Two separate copies of one blueprint, so they start in the same pose. The base class has to
    // have set up Scene and Consumer by now.
    HumanoidBoneMap& A = Character();
    HumanoidBoneMap& B = Character();
};

TEST_F(PoseCompare, PlaceHeadingAndSizeDoNotCountButAMovedBoneDoes) {
    B.GetNode().SetPose({{1, 2, 3}, FromEuler({20, 130, 10})});
    B.GetNode().SetLocalScale(Vec3(2));
    const std::vector bones{LeftFoot, RightHand};
    // Normalizing puts the neck one unit up, which makes the distance from hips to neck the unit
    // that Compare() measures in.
    EXPECT_TRUE(Near(TransformPoint(HumanoidPoseCompare::GetNormalizeTransform(B), B.Bone(Neck)->Position()), kUp));
    EXPECT_NEAR(HumanoidPoseCompare::Compare(A, B, bones).Total, 1, 1e-4);
    EXPECT_NEAR(HumanoidPoseCompare::AngleCompare(A, B, bones).Total, 1, 1e-3);

    Node& hand = *A.Bone(RightHand);
    const Vec3 elbow = hand.Parent()->Position();
    const Vec3 forearm = hand.Position() - elbow;
    // Turns the forearm by 2 degrees about an axis at right angles to it, so its length stays and
    // only its direction counts.
    const Vec3 turned = AngleAxis(2, glm::cross(forearm, kForward)) * forearm;
    hand.SetPosition(elbow + turned);
    const auto angles = HumanoidPoseCompare::AngleCompare(A, B, bones);
    // A bone scores exp(-degrees), in the order of the bones asked for: the foot is unmoved and
    // gives 1, the hand is 2 degrees off and gives exp(-2).
    EXPECT_THAT(angles.PerBone, testing::Pointwise(testing::FloatNear(1e-3f), {1.0f, std::exp(-2.0f)}));
    // The total comes from the mean angle, (0 + 2) / 2 = 1, and not from the mean of the two
    // scores, which would be 0.57.
    EXPECT_NEAR(angles.Total, std::exp(-1.0f), 1e-3);

    const Vec3 hips = (A.Bone(LeftUpperLeg)->Position() + A.Bone(RightUpperLeg)->Position()) / 2.0f;
    // Starts again from the unturned forearm and moves the hand by one unit of the normalized
    // pose. The mean over both bones is 0.5, hence exp(-0.5).
    hand.SetPosition(elbow + forearm + kUp * glm::distance(hips, A.Bone(Neck)->Position()));
    EXPECT_NEAR(HumanoidPoseCompare::Compare(A, B, bones).Total, std::exp(-0.5f), 1e-4);

    B.Bone(LeftFoot)->DestroyImmediate();
    EXPECT_THROW(HumanoidPoseCompare::Compare(A, B, bones), NullReferenceError);
}

TEST_F(PoseCompare, ItLogsTheScoresOfTheTargetAndOfEveryPersonAndDrawsThoseOfTheBones) {
    auto& compare = Scene.CreateNode("Compare").AddComponent<HumanoidPoseCompare>();
    compare.Source = A;
    compare.IsUseSkeletonConsumerModel = true;
    // Nobody is shown yet, so there is no pose to compare the source with.
    Scene.Step();
    EXPECT_EQ(Log.Count("Cannot calculate distance"), 1);

    Show(Testing::Standing());
    Log.Clear();
    // Comparing the target with itself makes both kinds of score exactly 1.
    compare.Source = compare.Target;
    Scene.Step();
    EXPECT_THAT(Log.Lines(), testing::ElementsAre("Score: 1", "Distatnce from target to person: p1 is: 1 angular: 1"));

    Overlay overlay;
    compare.DrawOverlay(overlay);
    EXPECT_FALSE(overlay.LineEnds().empty());
    EXPECT_EQ(overlay.Ink, kGreen);
}

TEST(RotateByMovement, RollsAQuarterOfTheWayAtFirstAndNotAtAllWhileItRests) {
    Scene scene;
    Node& ball = scene.CreateNode("Ball", {5, 0, 0}).AddComponent<RotateByMovement>().GetNode();
    // Lets the component take the ball's starting place before it moves.
    scene.Step();
    ball.SetPosition({5, 0, 0.22f});
    scene.Step();
    scene.Step();
    // Moving by 0.22 rolls a ball of that radius by one radian, or 57.296 degrees, and a quarter
    // of that is 14.324. The second step, at rest, adds nothing.
    EXPECT_TRUE(Near(ball.Rotation(), AngleAxis(14.324f, kRight)));
}

TEST(Heaps, GiveTheirElementsInOrderAndRefuseToOverflowOrUnderflow) {
    const auto drain = [](MinHeap&& heap) {
        for (const float element : {5.0f, 1.0f, 3.0f, 1.0f}) heap.Add(element);
        // The heap is full with four. The refused element must not disturb the others, as the
        // order below shows, and equal elements all come out.
        EXPECT_THROW(heap.Add(0), std::out_of_range);
        std::vector<float> order;
        while (!heap.IsEmpty()) order.push_back(heap.Pop());
        EXPECT_THROW(heap.Pop(), std::out_of_range);
        return order;
    };
    EXPECT_THAT(drain(MinHeap(4)), testing::ElementsAre(1, 1, 3, 5));
    EXPECT_THAT(drain(MaxHeap(4)), testing::ElementsAre(5, 3, 1, 1));
}

TEST(PointCloud, AMovingEmitterLeavesPointsAtItsRateAndOnlyOtherPointsRebuildTheMesh) {
    Scene scene;
    auto& cloud = scene.CreateNode("Trail").AddComponent<PointCloud>();
    cloud.Emiter = scene.CreateNode("Emitter", kUp);
    cloud.Material = Material::Unlit();
    for (int i = 0; i < 4; ++i) scene.Step(0.2);
    const MeshRenderer& renderer = *cloud.GetNode().GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer.SharedMesh) << "A resting emitter leaves one point.";

    cloud.Emiter->SetPosition(kRight);
    scene.Step(0.05);
    cloud.Emiter->SetPosition(kForward);
    cloud.SelectedIndex = 1;
    scene.Step(0.05);
    const MeshPtr mesh = renderer.SharedMesh;
    ASSERT_TRUE(mesh);
    // Two steps of 0.05 leave just one more point, so kForward is not in the mesh yet.
    EXPECT_EQ(mesh->Data().Positions, std::vector({kUp, kRight}));
    EXPECT_EQ(renderer.SharedMaterial()->GetFloat("_VertexCount"), 2);
    EXPECT_EQ(renderer.SharedMaterial()->GetInt("_SelectedIndex"), 1);
    // The renderer works on a copy, so the counts of one cloud do not end up in the material it
    // was given.
    EXPECT_EQ(cloud.Material->GetFloat("_VertexCount"), 0);

    cloud.SetPoints(std::vector({kUp, kRight}));
    EXPECT_EQ(renderer.SharedMesh, mesh);
    // The same points in another order count as other points.
    cloud.SetPoints(std::vector({kRight, kUp}));
    EXPECT_NE(renderer.SharedMesh, mesh);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
