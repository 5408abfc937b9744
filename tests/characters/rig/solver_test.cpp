/*
 * Drives a KivraCharacter on a generated mannequin with joint positions made from poses, then
 * compares the model's bones with those joints. Solve() adds the character on its first call, so a
 * test shapes the model before that call to change the bind pose, and after it to change a model
 * that is already bound. WorldPoses() and ExpectPoses() compare the whole skeleton between two
 * moments, while AssertLimbsFollow() compares arms and legs with the joints. Anything logged by
 * the end of a test fails it. The last test checks TransformInfo on its own.
 */
#include <limits>

#include "app/characters/mannequin.h"
#include "app/motion/movements.h"
#include "characters/rig/kivra_character.h"
#include "characters/rig/solver/skeleton_info.h"
#include "characters/settings/consumer_settings.h"
#include "engine/scene/scene.h"
#include "support/engine/log_capture.h"
#include "support/engine/near.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using namespace App;
using Testing::Near;
using enum HumanBodyBones;

struct Limb {
    // From the top of the limb to its end; Bones[i] belongs to joint Top + i.
    std::array<HumanBodyBones, 3> Bones;
    /// The joints are numbered on from this one.
    int Top;
};

constexpr Limb kLimbs[] = {{{LeftUpperArm, LeftLowerArm, LeftHand}, Joints::LShoulder},
                           {{RightUpperArm, RightLowerArm, RightHand}, Joints::RShoulder},
                           {{LeftUpperLeg, LeftLowerLeg, LeftFoot}, Joints::LHip},
                           {{RightUpperLeg, RightLowerLeg, RightFoot}, Joints::RHip}};

class RigSolver : public testing::Test {
protected:
    RigSolver() { BuildMannequin(Model, {}); }
    void TearDown() override { EXPECT_EQ(Log.Lines(), std::vector<std::string>{}); }

    Node& Bone(HumanBodyBones role) { return *Model.GetComponent<HumanoidBoneMap>()->Bone(role); }

    /// The first call takes the model as it stands for its bind pose.
    void Solve(const SkeletonJoints& joints, bool moveLimbs = true) {
        if (!Character) Character = Model.AddComponent<KivraCharacter>();
        Character->SetMoveLimbs(moveLimbs);
        Character->Solve(joints);
    }

    /// What a tracker would see of the model as it stands.
    SkeletonJoints Tracked() {
        // Joints that no bone stands for keep their place from the default pose, as the loop skips
        // them.
        SkeletonJoints joints = JointsOf({});
        for (int joint = 0; joint < Joints::CountWithoutHands; ++joint) {
            const HumanBodyBones role = KeypointsHelper::ToHumanBodyBones(static_cast<Keypoints>(joint));
            if (role != KeypointsHelper::UnknownBone) joints[joint] = Bone(role).Position();
        }
        // Set after the loop, so that it is the middle of the two hip joints whatever the hips
        // bone's own position is.
        joints[Joints::MidHip] = (joints[Joints::LHip] + joints[Joints::RHip]) * 0.5f;
        return joints;
    }

    std::vector<Pose> WorldPoses() {
        std::vector<Pose> poses;
        for (const Node& bone : Bone(Hips).Subtree()) poses.push_back(bone.GetPose());
        return poses;
    }

    // Relies on Subtree() giving the same bones in the same order as when the poses were taken, so
    // nothing below the hips may be added or removed in between. The iterator moves on in the
    // second check of each round.
    void ExpectPoses(const std::vector<Pose>& expected) {
        auto pose = expected.begin();
        for (const Node& bone : Bone(Hips).Subtree()) {
            EXPECT_TRUE(Near(bone.Position(), pose->Position)) << bone.Name();
            EXPECT_TRUE(Near(bone.Rotation(), pose++->Rotation, 0.05f)) << bone.Name();
        }
    }

    /// A tenth of what a viewer could notice.
    void AssertLimbsFollow(const SkeletonJoints& joints) {
        for (const Limb& limb : kLimbs) {
            ASSERT_TRUE(Near(Bone(limb.Bones[0]).Position(), joints[limb.Top], 1e-4f));
            for (const int i : {0, 1}) {
                const Node& bone = Bone(limb.Bones[i]);
                // Measured from where the bone really is, not from its joint, so a bone longer or
                // shorter than the person's passes as long as it points at the next joint.
                const Vec3 along = Bone(limb.Bones[i + 1]).Position() - bone.Position();
                ASSERT_LT(Angle(along, joints[limb.Top + i + 1] - bone.Position()), 0.1f) << bone.Name();
            }
        }
    }

    void AssertFollowsRandomPoses(int count, float size = 1) {
        const Mat4 anchor = Trs({12, -1, -7}, FromEuler({8, 130, -5}), Vec3(size));
        // The fixed seed gives the same poses in each run, so a reported pose number can be found
        // again.
        std::mt19937 random(7);
        for (int i = 0; i < count; ++i) {
            const Physique physique = RandomPhysique(random);
            SkeletonJoints joints = JointsOf(RandomPose(random), physique);
            for (Vec3& joint : joints) joint = TransformPoint(anchor, joint);
            Solve(joints);
            // An ASSERT in a helper only leaves the helper; the wrapper makes it end this loop as
            // well.
            ASSERT_NO_FATAL_FAILURE(AssertLimbsFollow(joints)) << "pose " << i;
        }
    }

    /// Where the front of a limb bone points.
    Vec3 Front(HumanBodyBones role) { return Bone(role).Forward(); }

    Testing::LogCapture Log;
    Scene World;
    Node& Model = World.CreateNode("Model");
    Ref<KivraCharacter> Character;
};

TEST_F(RigSolver, TheBindFrameGivesBackTheBindPose) {
    // Most models have their hips bone off the line between the hip joints.
    for (Node& child : Bone(Hips).Children()) child.SetPosition(child.Position() - kUp * 0.07f);
    const SkeletonJoints bind = Tracked();
    const std::vector<Pose> poses = WorldPoses();
    const Vec3 shoulder = Bone(LeftUpperArm).LocalPosition();

    Solve(bind);
    // A taller person, turned and moved, with the limbs held: the shoulder has to keep its local
    // position exactly, not just nearly.
    Solve(JointsOf({.Position = {1, 0, 2}, .Pelvis = {0, 60, 0}, .LeftArm = {.Elbow = 50}}, {.Height = 2}), false);
    EXPECT_EQ(Bone(LeftUpperArm).LocalPosition(), shoulder);
    // The same joints as at the bind must undo all of the above, which shows that no error is
    // carried from one call to the next.
    Solve(bind, false);
    ExpectPoses(poses);
    EXPECT_TRUE(Model.Find("HipsRoot/Hips"));
}

TEST_F(RigSolver, TheTrunkAndTheHeadTurnWithTheirJoints) {
    Solve(JointsOf({.Pelvis = {0, 90, 0}}));
    for (const auto role : {Hips, Spine, UpperChest, Head})
        EXPECT_TRUE(Near(Bone(role).Rotation(), AngleAxis(90, kUp)));

    // Turns add up along the trunk: the head's yaw is 30 from the chest plus its own 15, so 45,
    // while the spine below the chest stays put.
    Solve(JointsOf({.Chest = {0, 30, 0}, .Head = {20, 15, 0}}));
    EXPECT_TRUE(Near(Bone(Spine).Rotation(), kNoRotation));
    EXPECT_TRUE(Near(Bone(UpperChest).Rotation(), AngleAxis(30, kUp)));
    EXPECT_TRUE(Near(Bone(Head).Rotation(), FromEuler({20, 45, 0})));
}

TEST_F(RigSolver, LimbsFollowAnyHumanPoseUnderAMovedAnchor) { AssertFollowsRandomPoses(1500); }

TEST_F(RigSolver, LimbsFollowWhenTheModelIsTurnedStretchedAndScaledByParts) {
    Model.SetPose({{3, 1, 0}, FromEuler({0, 70, 10})});
    // Binds the turned model first, so the scales below are ones the solver has not seen in the
    // bind pose.
    Solve(JointsOf({}));
    Model.SetLocalScale({1.3f, 0.7f, 1});
    Bone(Hips).SetLocalScale(Vec3(0.8f));
    Bone(LeftUpperArm).SetLocalScale(Vec3(1.3f));
    Bone(RightLowerLeg).SetLocalScale(Vec3(0.6f));
    AssertFollowsRandomPoses(300);
}

TEST_F(RigSolver, TheLimbsOfAGiantFollowToo) {
    // The model and the person both grow tenfold, but AssertLimbsFollow() keeps its tolerance of
    // 1e-4 for the top joints.
    Model.SetLocalScale(Vec3(10));
    AssertFollowsRandomPoses(100, 10);
}

TEST_F(RigSolver, ALimbTurnsRightRoundInOneFrame) {
    // Puts the arms in their default place first, so the next call has to take them all the way up
    // with no frame in between.
    Solve(JointsOf({}));
    const SkeletonJoints joints = JointsOf({.LeftArm = {.Raise = 180}, .RightArm = {.Raise = 180}});
    Solve(joints);
    AssertLimbsFollow(joints);
}

TEST_F(RigSolver, AModelWithStraightLimbsBendsThemTheRightWay) {
    // Removes the bend at elbows and knees before the bind, so the bind pose itself does not show
    // which way they bend.
    for (const Limb& limb : kLimbs) Bone(limb.Bones[1]).SetLocalRotation(kNoRotation);
    const SkeletonJoints bind = Tracked();
    const std::vector<Pose> poses = WorldPoses();
    Solve(bind);
    ExpectPoses(poses);

    Solve(JointsOf({.RightArm = {.Elbow = 90}, .LeftLeg = {.Knee = 90}}));
    // Bending an elbow or a knee by 90 degrees without any twist must leave the front of the bone
    // above it facing forwards.
    EXPECT_TRUE(Near(Front(RightUpperArm), kForward, 0.01f));
    EXPECT_TRUE(Near(Front(LeftUpperLeg), kForward, 0.01f));
    AssertFollowsRandomPoses(100);
}

TEST_F(RigSolver, AnArmTwistsWithItsElbowUnlessThatIsBentBackwards) {
    // The inside of a slight bend faces forwards by the cosine of the twist.
    for (const auto& [cosine, twists] : {std::pair{-0.4f, true}, {-0.6f, false}}) {
        const float twist = glm::degrees(std::acos(cosine));
        // Starts each case from an untwisted arm, so that a twist from the case before cannot pass
        // for a result of this one.
        Solve(JointsOf({.RightArm = {.Elbow = 20}}));
        Solve(JointsOf({.RightArm = {.Twist = twist, .Elbow = 20}}));
        EXPECT_NEAR(Angle(Front(RightUpperArm), kForward), twists ? twist : 0, 0.1f);
    }
}

TEST_F(RigSolver, ALegTwistsWithItsKneeOnlyWhenThatClearlyPointsForwards) {
    // The first case is followed. The second differs from it only in a smaller bend and the third
    // only in a larger twist, and either is enough to leave the leg untwisted.
    const std::pair<LegPose, float> cases[] = {
        {{.Twist = 25, .Knee = 50}, 25}, {{.Twist = 25, .Knee = 22}, 0}, {{.Twist = 70, .Knee = 50}, 0}};
    for (const auto& [leg, twist] : cases) {
        Solve(JointsOf({.RightLeg = {.Knee = 60}}));
        Solve(JointsOf({.RightLeg = leg}));
        EXPECT_NEAR(Angle(Front(RightUpperLeg), kForward), twist, 0.5f);
    }
}

TEST_F(RigSolver, NoiseDoesNotSpinAStraightLimb) {
    // Gives both limbs a clear bend, and so a known twist, before they are straightened. The
    // fronts read here are what the straight limbs have to keep.
    Solve(JointsOf({.LeftArm = {.Raise = 90, .Twist = 40, .Elbow = 30}, .LeftLeg = {.Twist = 20, .Knee = 60}}));
    const Vec3 arm = Front(LeftUpperArm);
    const Vec3 leg = Front(LeftUpperLeg);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.001f, 0.001f);
    for (int frame = 0; frame < 100; ++frame) {
        SkeletonJoints joints = JointsOf({.LeftArm = {.Raise = 90}});
        // The first frame has no noise, so the limbs are exactly straight and show no bend at all.
        // Later ones are off by up to 0.001 on each axis, enough to give a straight limb a tiny
        // bend in a random direction.
        for (Vec3& joint : joints) joint += frame == 0 ? kZero : Vec3{noise(random), noise(random), noise(random)};
        Solve(joints);
        AssertLimbsFollow(joints);
        ASSERT_LT(Angle(Front(LeftUpperArm), arm), 3);
        ASSERT_LT(Angle(Front(LeftUpperLeg), leg), 3);
    }
}

TEST_F(RigSolver, AJointThatIsNotFiniteLeavesNoTrace) {
    const SkeletonJoints good = JointsOf({.Pelvis = {5, 40, 0},
                                          .LeftArm = {60, 30, 10, 70},
                                          .RightArm = {20, 0, 0, 40},
                                          .LeftLeg = {.Raise = 50, .Knee = 80},
                                          .RightLeg = {.Raise = 20, .Knee = 45}});
    Solve(good);
    const std::vector<Pose> poses = WorldPoses();
    // -3e38 is finite, but its square is too large for a float, so a length worked out from it is
    // not.
    for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -3e38f}) {
        for (int joint = 0; joint < Joints::CountWithoutHands; ++joint) {
            SkeletonJoints joints = JointsOf(Dancing(static_cast<float>(joint)));
            joints[joint].y = bad;
            Solve(joints);
            // Good joints after the bad frame must give the very poses from before it, so nothing
            // of the bad frame may live on in the solver's state.
            Solve(good);
            ExpectPoses(poses);
        }
    }
}

TEST_F(RigSolver, AJointThatIsNotFiniteDoesNotTwistALimbThatIsOnlyAimed) {
    // Neither arm shows a usable twist: the left one is straight, and the right one's elbow is
    // bent backwards, as the cosine of 150 degrees is -0.87. Such arms keep an earlier twist,
    // which a bad joint could spoil unnoticed.
    const SkeletonJoints good = JointsOf({.LeftArm = {.Raise = 40}, .RightArm = {.Twist = 150, .Elbow = 30}});
    Solve(good);
    const std::vector<Pose> poses = WorldPoses();
    for (int joint = 0; joint < Joints::CountWithoutHands; ++joint) {
        SkeletonJoints joints = good;
        joints[joint].y = std::nanf("");
        Solve(joints);
        Solve(good);
        ExpectPoses(poses);
    }
}

TEST_F(RigSolver, BonesWhoseJointsAreNotFiniteKeepTheirPoseWhileTheOthersMove) {
    Solve(JointsOf(Dancing(1)));
    const std::vector<Pose> poses = WorldPoses();
    SkeletonJoints joints;
    joints.fill(Vec3(std::nanf("")));
    Solve(joints);
    // With no usable joint at all, the whole skeleton stays as the last good frame left it.
    ExpectPoses(poses);

    const Quat forearm = Bone(LeftLowerArm).LocalRotation();
    joints = JointsOf(Dancing(2));
    joints[Joints::LWrist].x = std::nanf("");
    Solve(joints);
    // Compared in local terms, because the upper arm still moves and carries the forearm along in
    // the world.
    EXPECT_EQ(Bone(LeftLowerArm).LocalRotation(), forearm);
    EXPECT_LT(Angle(Bone(LeftUpperArm).Up(), joints[Joints::LElbow] - joints[Joints::LShoulder]), 0.1f);
}

TEST_F(RigSolver, AFootIsAimedFromItsHeel) {
    // Points the shin straight down and puts the toes 0.12 below and 0.15 ahead of the ankle, so
    // the angles below follow from plain triangles.
    Bone(LeftLowerLeg).SetRotation(LookRotation(kForward, -kUp));
    Bone(LeftToes).SetPosition(Bone(LeftFoot).Position() + Vec3(0, -0.12f, 0.15f));
    SkeletonJoints joints = Tracked();
    const Quat bind = Bone(LeftFoot).Rotation();

    // Level with the heel point, which is 0.12 m less the offset below the ankle.
    ConsumerSettings settings;
    // The settings are not passed to Solve(), so a new offset has to be picked up on a character
    // that is already bound. In the bind pose the toes lie the offset lower than the heel point,
    // and the tracked toe is level with it, so the foot tips up: by atan(0.02 / 0.15) = 7.6
    // degrees, then by atan(0.05 / 0.15) = 18.4.
    for (const float offset : {0.02f, 0.05f}) {
        settings.FeetOffsetScale = offset;
        joints[Joints::LBigToe] = joints[Joints::LAnkle] + Vec3(0, offset - 0.12f, 0.3f);
        Solve(joints);
        EXPECT_TRUE(
            Near(Bone(LeftFoot).Rotation(), AngleAxis(-glm::degrees(std::atan2(offset, 0.15f)), kRight) * bind));
    }
}

TEST(TransformInfo, KeepsLocalAndWorldValuesInStep) {
    const Mat4 parentWorld = Trs({1, 2, 3}, AngleAxis(90, kUp), Vec3(2));
    const Mat4 childWorld = Trs({1, 2, 5}, AngleAxis(30, kRight));
    TransformInfo parent(parentWorld);
    TransformInfo child(childWorld);
    child.SetParent(&parent);
    EXPECT_TRUE(Near(child.LocalToParentMatrix(), Inverse(parentWorld) * childWorld));
    // Taking a parent keeps the world values. The child is 2 ahead of the parent in the world;
    // undoing the parent's quarter turn makes that -2 along x, and its scale of 2 halves it to -1.
    EXPECT_TRUE(Near(child.LocalPosition(), {-1, 0, 0}));
    EXPECT_TRUE(Near(child.LocalScale(), Vec3(0.5f)));

    parent.SetPosition({1, 3, 3});
    EXPECT_TRUE(Near(child.Position(), {1, 3, 5}));
    parent.SetLocalRotation(kNoRotation);
    child.SetLossyScale(Vec3(4));
    // Without its turn, the parent at {1, 3, 3} puts the child's local -1, doubled, at x = 1 - 2 =
    // -1. The child's own turn relative to the parent stays, hence the yaw of -90.
    EXPECT_TRUE(Near(child.LocalToWorldMatrix(), Trs({-1, 3, 3}, FromEuler({30, -90, 0}), Vec3(4))));

    child.SetParent(nullptr);
    EXPECT_TRUE(parent.Children().empty());
    EXPECT_TRUE(Near(child.LocalPosition(), {-1, 3, 3}));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
