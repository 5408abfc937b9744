/*
 * Feeds hand-made joint positions to SkeletonData and compares the body frames it returns with
 * rotations known in advance. Upright supplies a body that faces kForward, with its right side at
 * positive x, and several tests turn, lean or spoil it before building the frames. The last test
 * covers the Utils functions by themselves, including parallel, zero, NaN and boundary input.
 */
#include "characters/joints/skeleton_data.h"

#include <limits>

#include "characters/joints/joints.h"
#include "characters/joints/utils.h"
#include "support/engine/near.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using namespace Joints;
using Testing::Near;

std::vector<Vec3> Upright() {
    std::vector<Vec3> p(CountWithoutHands, kZero);
    p[RHip] = {0.1f, 1, 0};
    p[LHip] = {-0.1f, 1, 0};
    p[RShoulder] = {0.2f, 1.5f, 0};
    p[LShoulder] = {-0.2f, 1.5f, 0};
    p[REar] = {0.08f, 1.6f, 0};
    p[LEar] = {-0.08f, 1.6f, 0};
    p[REye] = {0.03f, 1.65f, 0.08f};
    p[LEye] = {-0.03f, 1.65f, 0.08f};
    p[Nose] = {0, 1.6f, 0.1f};
    return p;
}

TEST(SkeletonData, TheFramesOfAnUprightBodyTurnWithItAndTheSpineFacesBackwards) {
    for (const Quat& turn : {kNoRotation, FromEuler({70, 200, -40})}) {
        std::vector<Vec3> joints = Upright();
        for (Vec3& joint : joints) joint = turn * joint;
        const SkeletonData data(joints);
        EXPECT_TRUE(Near(data.GetHipRotation().Rotation, turn));
        EXPECT_TRUE(Near(data.GetHipRotation().Forward, turn * kForward));
        EXPECT_TRUE(Near(data.GetUpperChestRotation().Rotation, turn));
        EXPECT_TRUE(Near(data.GetHeadRotation().Rotation, turn));
        EXPECT_TRUE(Near(data.GetSpineRotation().Rotation, turn * AngleAxis(180, kUp)));
        EXPECT_TRUE(Near(data.GetSpineRotation().Forward, turn * -kForward));
    }
}

TEST(SkeletonData, LeaningSidewaysTiltsTheSpineButNotTheHips) {
    std::vector<Vec3> joints = Upright();
    for (const int shoulder : {LShoulder, RShoulder}) joints[shoulder].x += 0.5f;
    const SkeletonData data(joints);
    EXPECT_TRUE(Near(data.GetHipRotation().Rotation, kNoRotation));
    // Moving both shoulders by 0.5 takes their midpoint from (0, 1.5, 0) to (0.5, 1.5, 0). Seen
    // from the hip midpoint (0, 1, 0) that is (0.5, 0.5, 0), hence the normalized (1, 1, 0).
    EXPECT_TRUE(Near(data.GetSpineRotation().Rotation * kUp, Normalize(Vec3(1, 1, 0))));
}

TEST(SkeletonData, ALimbFrameLiesInThePlaneOfTheBend) {
    std::vector<Vec3> joints(CountWithoutHands, kZero);
    joints[RElbow] = {1, 0, 0};
    joints[RWrist] = {1, 1, 0};
    const BodyFrame frame = SkeletonData(joints).GetRShoulderRotation();
    EXPECT_TRUE(Near(frame.Rotation, kNoRotation));
    // Forward bisects the elbow: (-1, 0, 0) towards the shoulder plus (0, 1, 0) towards the wrist
    // gives (-1, 1, 0).
    EXPECT_TRUE(Near(frame.Forward, Normalize(Vec3(-1, 1, 0))));
}

TEST(SkeletonData, DegenerateJointsSpanNoFrame) {
    std::vector<Vec3> joints = Upright();
    // A straight arm and a nose on the line between the ears span no plane, and the infinite hip
    // spoils the hips, the spine and the left leg.
    joints[RElbow] = {0.5f, 1.5f, 0};
    joints[RWrist] = {0.8f, 1.5f, 0};
    joints[Nose] = {0, 1.6f, 0};
    joints[LHip].z = std::numeric_limits<float>::infinity();
    const SkeletonData data(joints);
    for (const BodyFrame& frame : {data.GetRShoulderRotation(), data.GetHeadRotation(), data.GetHipRotation(),
                                   data.GetSpineRotation(), data.GetLHipRotation()}) {
        EXPECT_FALSE(frame.IsValid());
        EXPECT_TRUE(IsFinite(frame.Rotation));
    }
    EXPECT_THROW(SkeletonData(std::span(joints).first(24)), std::out_of_range);
}

TEST(Utils, AnswersForOrdinaryAndDegenerateInput) {
    // Turning by -90 degrees about kUp carries kRight to kForward, so the first argument is where
    // the right axis ends up.
    EXPECT_TRUE(Near(Utils::CreateRotation(kForward, kUp), AngleAxis(-90, kUp)));
    EXPECT_EQ(Utils::CreateRotation(kUp, kUp), kNoRotation);
    EXPECT_EQ(Utils::CreateRotation(kRight, kZero, kRight), kNoRotation);
    EXPECT_TRUE(Near(Utils::CreateRotationMatrix(kForward * 2.0f, kUp * 3.0f), Trs(kZero, AngleAxis(-90, kUp))));
    EXPECT_EQ(Utils::ProjectOnVector(kZero, {2, 0, 0}, {1, 5, 0}), kRight);
    EXPECT_EQ(Utils::ProjectOnVector(kUp, kUp, kRight), kUp);
    EXPECT_TRUE(Utils::InRange(1, 1, 2) && Utils::InRange(2, 1, 2));
    EXPECT_FALSE(Utils::InRange(2.0001f, 1, 2) || Utils::InRange(std::nanf(""), 1, 2));
    EXPECT_EQ(Utils::Devide({1, 2, 3}, {2, 0, 3}), Vec3(0.5f, 0, 1));
    // The upper bound is outside the range, so 3 wraps to 0, while -1 enters from the top as 2.
    EXPECT_EQ(Utils::Wrap(3, 0, 3), 0);
    EXPECT_EQ(Utils::Wrap(-1, 0, 3), 2);
    EXPECT_EQ(Utils::Wrap(4, 0, 3), 1);
    EXPECT_THROW(Utils::Wrap(1, 0, 0), std::domain_error);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
