/*
 * Shows tracked frames to a Person and checks what its character does with them: the scale of the
 * bones, the rotations of head and palm, and the fingers. Standing gives frames with chosen
 * proportions, while Enlarged copies the limbs of the default character, so that the expected
 * scale is simply the factor. The uniform scale test calls Update and ApplyAutoScale itself in
 * order to count samples; the others rely on Show and Scene.Step.
 */
#include "characters/person/person.h"

#include <gmock/gmock.h>

#include "characters/rig/auto_scale_override.h"
#include "characters/rig/components/limit_rotations.h"
#include "support/engine/near.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using namespace Joints;
using Testing::Near;
using Testing::Standing;

class PersonTest : public Testing::ConsumerTest {
protected:
    /// Whose scale passes the test runs itself.
    Person& Born() { return Show(Standing()); }

    /// A frame in which the limbs are the default character's own, `factor` times as large.
    App::SkeletonJoints Enlarged(float factor) const {
        // The default character is measured, not the person's own, whose bones the scaling under
        // test may already have changed.
        const CharacterBones& bones = Consumer.DefaultCharacter()->Bones;
        auto joints = Standing();
        const std::pair<int, Ref<Node>> limbs[] = {{LShoulder, bones.LeftShoulder}, {LElbow, bones.LeftElbow},
                                                   {LWrist, bones.LeftWrist},       {RShoulder, bones.RightShoulder},
                                                   {RElbow, bones.RightElbow},      {RWrist, bones.RightWrist},
                                                   {LHip, bones.LeftHip},           {LKnee, bones.LeftKnee},
                                                   {LAnkle, bones.leftFoot},        {RHip, bones.RightHip},
                                                   {RKnee, bones.RightKnee},        {RAnkle, bones.rightFoot}};
        for (const auto& [joint, bone] : limbs) joints[joint] = bone->Position() * factor;
        joints[MidHip] = (joints[LHip] + joints[RHip]) / 2.0f;
        return joints;
    }

    // The lossy scale includes that of the ancestors, so a bone without a factor of its own shows
    // the scale of the hips.
    static float ScaleOf(const Ref<Node>& bone) { return bone->LossyScale().x; }
};

TEST_F(PersonTest, UniformScaleMovesTwiceAndThenFreezes) {
    Person& person = Born();
    const Ref<Node> hips = person.Character()->Bones.Hips;
    const auto sample = [&](float size, int times) {
        person.Update(Enlarged(size));
        for (int i = 0; i < times; ++i) person.ApplyAutoScale(AutoScaleMode::Uniform);
        return ScaleOf(hips);
    };

    EXPECT_FLOAT_EQ(sample(1.3f, 20), 1);
    EXPECT_EQ(Log.Count("Person.ApplyUniformScale[251]. Message: Ignoring scale, calculated scale is not valid: 1.3"),
              20);
    // The outliers are outvoted.
    EXPECT_FLOAT_EQ(sample(0.7f, 4), 1);
    // Four samples of 0.7 and five of 1.12 make nine, one short of the ten that the first move
    // needs.
    EXPECT_FLOAT_EQ(sample(1.12f, 5), 1);
    // The tenth sample moves the scale a quarter of the way to 1.12, the median: 1 + 0.12 / 4 =
    // 1.03. The mean of the ten, 0.952, would have shrunk it.
    EXPECT_NEAR(sample(1.12f, 1), 1.03f, 1e-4f);
    // The second and last move is 1.03 + 0.09 / 4 = 1.0525, after which thirty samples of 0.9
    // change nothing.
    EXPECT_NEAR(sample(1.12f, 1), 1.0525f, 1e-4f);
    EXPECT_NEAR(sample(0.9f, 30), 1.0525f, 1e-4f);

    person.ResetScale();
    EXPECT_NEAR(ScaleOf(hips), 1, 1e-5f);
    // The reset puts the bones back to 1 and lets sampling begin again, but the next move starts
    // from the old 1.0525, not from 1.
    EXPECT_NEAR(sample(1.12f, 10), 1.0525f + (1.12f - 1.0525f) / 4, 1e-4f);
}

TEST_F(PersonTest, NonUniformScaleGivesEachSegmentItsTrackedLength) {
    Consumer.AutoScaleMode = AutoScaleMode::NonUniform;
    auto joints = Standing(kZero, {.Height = 1.6f, .Torso = 1.1f, .Arms = 0.9f, .Legs = 1.15f});
    Person& person = Show(joints);
    const CharacterBones& bones = person.Character()->Bones;
    for (const auto& [joint, bone] : {std::pair(LWrist, bones.LeftWrist), std::pair(RElbow, bones.RightElbow),
                                      std::pair(LKnee, bones.LeftKnee), std::pair(RAnkle, bones.rightFoot)}) {
        EXPECT_TRUE(Near(bone->Position(), joints[joint], 1e-3f)) << bone->Name();
    }
    // The next frame is rebuilt with the new lengths.
    Show(joints);
    EXPECT_TRUE(Near(person.GetPosition(LWrist) - person.GetPosition(LElbow), joints[LWrist] - joints[LElbow]));

    const float forearm = ScaleOf(bones.LeftElbow);
    joints[LWrist] = joints[LElbow] + kUp * 0.46f;
    Show(joints);
    EXPECT_NEAR(ScaleOf(bones.LeftElbow), forearm, 1e-5f) << "An implausible length is not sampled.";

    joints = Enlarged(0.8f);
    // A joint at zero counts as missing and voids the whole frame, even for the left arm, which is
    // complete.
    joints[RKnee] = kZero;
    Show(joints);
    EXPECT_NEAR(ScaleOf(bones.LeftElbow), forearm, 1e-5f) << "Nor is a frame with a missing joint.";

    Consumer.NonUniformBodyAutoScaleSmoothFactor = 1;
    Show(Enlarged(0.8f));
    EXPECT_NEAR(ScaleOf(bones.LeftElbow), forearm, 1e-5f) << "Full smoothing keeps the first factors.";

    Consumer.AutoScaleMode = AutoScaleMode::Disabled;
    Scene.Step();
    EXPECT_FALSE(person.IsAutoScaled());
    for (const auto& bone : person.RootBoneDFS()) EXPECT_EQ(bone->LocalScale(), kOne) << bone->Name();
}

TEST_F(PersonTest, OneScaleModeLeavesNothingBehindInTheOther) {
    const auto joints = Standing(kZero, {.Height = 1.6f, .Arms = 0.8f, .Legs = 1.15f});
    const CharacterBones& bones = Show(joints).Character()->Bones;
    // The second round enters the non-uniform mode from the uniform one, so both directions of the
    // switch are covered.
    for (int round = 0; round < 2; ++round) {
        Consumer.AutoScaleMode = AutoScaleMode::NonUniform;
        Show(joints);
        EXPECT_TRUE(Near(bones.LeftWrist->Position(), joints[LWrist], 1e-3f));

        Consumer.AutoScaleMode = AutoScaleMode::Uniform;
        for (int i = 0; i < 6; ++i) Show(joints);
        EXPECT_LT(ScaleOf(bones.Hips), 0.99f);
        for (const auto& bone : {bones.LeftElbow, bones.RightKnee}) {
            EXPECT_NEAR(ScaleOf(bone), ScaleOf(bones.Hips), 1e-4f) << bone->Name();
        }
    }
}

TEST_F(PersonTest, ABlueprintsOwnScaleModeWins) {
    // The override has to be on the default character before Show creates the person from it. One
    // shown frame then reaches the full 0.8, where a uniform move would cover only a quarter of
    // the way.
    Consumer.DefaultCharacter()->GetNode().AddComponent<AutoScaleOverride>();
    EXPECT_NEAR(ScaleOf(Show(Enlarged(0.8f)).Character()->Bones.LeftKnee), 0.8f, 1e-4f);
}

TEST_F(PersonTest, HeadRotationIsRelativeToTheBindPose) {
    Person& person = Born();
    const Quat turn = FromEuler({20, 70, -10});
    person.SetHeadRotation(turn);
    EXPECT_TRUE(Near(person.GetHeadRotation(), turn));
    person.SetHeadRotation(kNoRotation);
    EXPECT_TRUE(Near(person.HeadJoint()->Rotation(), Consumer.DefaultCharacter()->Bones.head->Rotation()));
}

TEST_F(PersonTest, ThePalmTurnsWithTheTrackedOneButOnAHeadsetIsLeftToTheHandSolver) {
    auto joints = Standing();
    Person& person = Show(joints);
    const Quat before = person.LeftWristJoint()->Rotation();
    const Quat turn = FromEuler({30, -40, 15});
    // Turns the hand about the wrist from where its joints already are, so a second call adds a
    // second turn to the first.
    const auto turnHand = [&] {
        for (int i = LeftWrist; i <= LeftPinkyTip; ++i)
            joints[i] = joints[LWrist] + turn * (joints[i] - joints[LWrist]);
        Show(joints);
    };
    turnHand();
    EXPECT_TRUE(Near(person.LeftWristJoint()->Rotation(), turn * before, 0.05f));

    // The tracked hand turns a second time below, yet the wrist must stay at the first turn,
    // because with this setting the palm no longer drives it.
    Consumer.SendActivePersonHands = true;
    turnHand();
    EXPECT_TRUE(Near(person.LeftWristJoint()->Rotation(), turn * before, 0.05f));
}

TEST_F(PersonTest, FingersObeyTheirLimitsAndRelaxWhenNotTracked) {
    App::HumanPose fist;
    fist.RightArm.Hand.Curl.fill(1);
    const auto role = HumanBodyBones::RightIndexIntermediate;
    Consumer.DefaultCharacter()->GetBone(role)->AddComponent<LimitRotations>();
    Person& person = Show(App::JointsOf(fist));
    Node& finger = *person.Character()->GetBone(role);
    const Quat bind = Consumer.DefaultCharacter()->GetBone(role)->LocalRotation();
    // Without a real bend here, the return to the bind rotation at the end would prove nothing.
    ASSERT_GT(Angle(finger.LocalRotation(), bind), 30);

    auto& limits = *finger.GetComponent<LimitRotations>();
    limits.LimitX = limits.LimitY = limits.LimitZ = true;
    limits.MinEulerAngles = limits.MaxEulerAngles = {5, 10, 15};
    Scene.Step();
    EXPECT_TRUE(Near(finger.LocalRotation(), FromEuler({5, 10, 15})));

    // The limits are still on, but a finger that is not tracked goes to its bind rotation and not
    // to (5, 10, 15).
    Consumer.UpdateFingerRotations = Consumer.UpdateWristRotations = false;
    Scene.Step();
    EXPECT_TRUE(Near(finger.LocalRotation(), bind));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
