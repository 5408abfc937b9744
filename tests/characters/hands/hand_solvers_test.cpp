/*
 * Runs HandIKSolver on a mannequin with generated hands and compares the bones with the tracked
 * joints. An empty span stands for an untracked hand, and the last argument of Solve says whether
 * the wrist also moves to the tracked position. Scaling is chosen through the fixture's Settings,
 * which reach the solver without being passed to it. The last test copies a solved hand to a
 * second model with HandIK.
 */
#include <limits>

#include "app/characters/mannequin.h"
#include "app/motion/movements.h"
#include "characters/hands/hand_ik.h"
#include "characters/hands/hand_ik_solver.h"
#include "characters/settings/consumer_settings.h"
#include "engine/scene/scene.h"
#include "support/engine/log_capture.h"
#include "support/engine/near.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using namespace App;
using Testing::Near;
using Hand = std::array<Vec3, kHandJointCount>;

constexpr std::size_t kIndex = IndexOf(HandJointType::IndexProximal);
constexpr std::size_t kPinky = IndexOf(HandJointType::LittleProximal);

Hand PositionsOf(const FingerJoints& bones) {
    Hand hand;
    std::ranges::transform(bones, hand.begin(), [](const Ref<Node>& bone) { return bone->Position(); });
    return hand;
}

// Compares directions, not positions, because the model's bones need not be as long as the tracked
// ones. A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void AssertFollows(const FingerJoints& bones, const Hand& tracked) {
    ASSERT_TRUE(Near(HandIKSolver::GetWristRotation(bones),
                     HandIKSolver::GetWristRotation(tracked[0], tracked[kIndex], tracked[kPinky]), 0.1f));
    const Hand model = PositionsOf(bones);
    for (std::size_t j = 0; j < kHandJointCount; ++j) {
        // An entry that refers to the wrist again has no bone of its own, and a tip has no next
        // joint to point to.
        if (bones[j] == bones[0] || IsTip(static_cast<HandJointType>(j))) continue;
        ASSERT_LT(Angle(model[j + 1] - model[j], tracked[j + 1] - tracked[j]), 0.1f) << bones[j]->Name();
    }
}

class HandSolver : public testing::Test {
protected:
    HumanoidBoneMap& NewModel() {
        Node& model = World.CreateNode("Model");
        BuildMannequin(model, {});
        return *model.GetComponent<HumanoidBoneMap>();
    }

    float LeftWidth() const { return glm::distance(Left[kIndex]->Position(), Left[kPinky]->Position()); }

    Testing::LogCapture Log;
    ConsumerSettings Settings;
    // World must be declared before Map, whose initializer builds the model in it; Solver, Left
    // and Right then need Map.
    Scene World;
    HumanoidBoneMap& Map = NewModel();
    HandIKSolver& Solver = Map.GetNode().AddComponent<HandIKSolver>();
    const FingerJoints Left = GetQuestLeftFingerJoints(Map);
    const FingerJoints Right = GetQuestRightFingerJoints(Map);
    const Hand Posed = TrackedHandOf(JointsOf(Dancing(1)), Joints::LeftWrist);
};

TEST_F(HandSolver, PalmsAndFingersFollowAnyTrackedHands) {
    // The model is moved, turned and shrunk, so a solver that mixed up local and world space would
    // fail.
    Map.GetNode().SetPose({{2, 0, 1}, AngleAxis(100, kUp)});
    Map.Bone(HumanBodyBones::Hips)->SetLocalScale(Vec3(0.8f));
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        const SkeletonJoints joints = JointsOf(RandomPose(random));
        const Hand left = TrackedHandOf(joints, Joints::LeftWrist);
        const Hand right = TrackedHandOf(joints, Joints::RightWrist);
        Solver.Solve(left, right, false);
        ASSERT_NO_FATAL_FAILURE(AssertFollows(Left, left));
        ASSERT_NO_FATAL_FAILURE(AssertFollows(Right, right));
    }
}

TEST_F(HandSolver, TheBindHandGivesBackTheBindPose) {
    const Hand bind = PositionsOf(Left);
    std::vector<Quat> rotations;
    for (const Ref<Node>& bone : Left) rotations.push_back(bone->Rotation());
    Solver.Solve(Posed, {}, false);
    EXPECT_EQ(Left[0]->Position(), bind[0]);
    Solver.Solve(Posed, {}, true);
    EXPECT_TRUE(Near(Left[0]->Position(), Posed[0]));

    Solver.Solve(bind, {}, true);
    for (std::size_t j = 0; j < kHandJointCount; ++j) EXPECT_TRUE(Near(Left[j]->Rotation(), rotations[j], 0.05f));
}

TEST_F(HandSolver, AnUntrackedWristGoesBackToWhereTheSolverLeftIt) {
    const Quat bind = Right[0]->LocalRotation();
    Solver.Solve(Posed, {}, false);
    EXPECT_EQ(Solver.GetRightJoint(HandJointType::Wrist)->LocalRotation(), bind);

    const Quat solved = Left[0]->LocalRotation();
    // Spoils the wrist from outside. With no tracked hand, the solver must restore the rotation it
    // set last, not the bind pose.
    Left[0]->SetLocalRotation(kNoRotation);
    Solver.Solve({}, {}, false);
    EXPECT_EQ(Solver.GetLeftJoint(HandJointType::Wrist)->LocalRotation(), solved);
    // A hand with too few joints is an error and is not taken for an untracked one.
    EXPECT_THROW(Solver.Solve(std::span(Posed).first(21), {}, false), std::out_of_range);
}

TEST_F(HandSolver, TheKnucklesAreAsWideAsTheModeSays) {
    const float modelled = LeftWidth();
    Hand tracked = PositionsOf(Left);
    for (Vec3& joint : tracked) joint *= 4.0f / 3;
    Map.Bone(HumanBodyBones::Hips)->SetLocalScale(Vec3(1.25f));

    using enum HandAutoScaleMode;
    // For knuckles modelled 6 cm apart, Default keeps 6 cm despite the scaled hips, Disabled lets
    // them grow to 7.5 cm, and NonUniform matches the tracked 8 cm.
    for (const auto& [mode, factor] : {std::pair{Default, 1.0f}, {Disabled, 1.25f}, {NonUniform, 4.0f / 3}}) {
        Settings.HandAutoScaleMode = mode;
        Solver.Solve(tracked, {}, false);
        EXPECT_NEAR(LeftWidth(), modelled * factor, 1e-5f);
    }
    Solver.ResetHandsScale();
    EXPECT_EQ(Left[0]->LocalScale(), kOne);
}

TEST_F(HandSolver, ADegenerateScaleIsReportedAndMended) {
    Settings.HandAutoScaleMode = HandAutoScaleMode::NonUniform;
    Hand pinched = Posed;
    // Index and little finger now meet in one point, so the tracked hand has no width to scale to.
    pinched[kPinky] = pinched[kIndex];
    Left[0]->SetLocalScale(kZero);
    Solver.Solve(pinched, {}, false);
    EXPECT_EQ(Left[0]->LocalScale(), kOne);

    Map.GetNode().SetLocalScale(kZero);
    Solver.Solve(Posed, {}, false);
    for (const char* text : {"local scale is zero", "Source distance is zero.", "Destination distance is zero."}) {
        EXPECT_EQ(Log.Count(text), 1) << text;
    }
    EXPECT_EQ(Log.Lines().size(), 3u);
}

TEST_F(HandSolver, JointsThatAreNotFiniteChangeNothing) {
    Settings.HandAutoScaleMode = HandAutoScaleMode::NonUniform;
    Solver.Solve(Posed, {}, true);
    // Taken after a good solve, so falling back to the bind pose would also count as a change.
    const Hand before = PositionsOf(Left);
    for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        for (std::size_t joint = 0; joint < kHandJointCount; ++joint) {
            Hand broken = Posed;
            // One bad coordinate in any joint must discard the whole hand, without a log line.
            broken[joint].z = bad;
            Solver.Solve(broken, {}, true);
            for (std::size_t j = 0; j < kHandJointCount; ++j) ASSERT_TRUE(Near(Left[j]->Position(), before[j]));
        }
    }
    EXPECT_TRUE(Log.Lines().empty());
}

TEST_F(HandSolver, HandIKLaysOneLeftHandOnAnother) {
    HumanoidBoneMap& target = NewModel();
    auto& copier = target.GetNode().AddComponent<HandIK>();
    copier.Target = target;
    // The copier has no source during this step and must wait without logging anything.
    World.Step();
    copier.Source = Map;
    Solver.Solve(Posed, {}, true);
    World.Step();

    const Hand copied = PositionsOf(GetQuestLeftFingerJoints(target));
    for (std::size_t j = 0; j < kHandJointCount; ++j) EXPECT_TRUE(Near(copied[j], Left[j]->Position())) << j;
    EXPECT_TRUE(Log.Lines().empty());
}

}  // namespace
}  // namespace Kivra::Stage::SDK
