/*
 * Feeds joint frames to TrackedJoints and checks the joints it rebuilds from them. The fixture
 * supplies the character's segment lengths and a ground far below the body, and Rebuild runs one
 * update with them. The tracker carries state from frame to frame, so the tests on lag, smoothing
 * and prediction first rebuild a known frame and then a moved one.
 */
#include "characters/person/tracked_joints.h"

#include <gmock/gmock.h>

#include <limits>

#include "support/engine/near.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using namespace Joints;
using Testing::Near;
using Testing::Standing;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

class TrackedJointsTest : public testing::Test {
protected:
    TrackedJointsTest() {
        for (const int end : {RShoulder, RElbow, RWrist, LShoulder, LElbow, LWrist, RHip, RKnee, RAnkle, RBigToe, LHip,
                              LKnee, LAnkle, LBigToe}) {
            // Each of these lengths differs, so a segment that takes another one's entry shows up.
            Lengths.To[end] = 0.1f + 0.01f * static_cast<float>(end);
        }
        std::fill(Lengths.To.begin() + RightWrist, Lengths.To.end(), 0.03f);
        Lengths.FeetYOffset = -0.5f;
        // At -100 the ground has no effect, which keeps it out of the other tests; -99 already
        // lifts joints.
        Settings.GroundY = -100;
    }

    // The result views joints held by the tracker, so values needed after the next call have to be
    // copied first.
    std::span<const Vec3> Rebuild(std::span<const Vec3> frame) {
        Tracked.Update(frame, Lengths, Settings);
        return Tracked.Rebuilt();
    }

    ConsumerSettings Settings;
    BoneLengths Lengths;
    TrackedJoints Tracked;
};

TEST_F(TrackedJointsTest, SegmentsKeepTheirDirectionsAndTakeTheCharactersLengths) {
    const auto frame = Standing({1, 0, 2});
    const auto rebuilt = Rebuild(frame);

    for (const auto& [parent, child] : std::initializer_list<std::pair<int, int>>{{MidHip, LHip},
                                                                                  {MidHip, RShoulder},
                                                                                  {RShoulder, RElbow},
                                                                                  {LElbow, LWrist},
                                                                                  {LeftWrist, LeftRingProximal},
                                                                                  {RightThumbDistal, RightThumbTip}}) {
        EXPECT_TRUE(Near(rebuilt[child] - rebuilt[parent], Normalize(frame[child] - frame[parent]) * Lengths.To[child]))
            << child;
    }
    EXPECT_TRUE(Near(rebuilt[LeftWrist], rebuilt[LWrist]));
    EXPECT_TRUE(Near(rebuilt[RightWrist], rebuilt[RWrist]));
    // The fixture sets no lengths for the head, whose joints therefore fall together at the
    // midpoint of the shoulders.
    EXPECT_TRUE(Near(rebuilt[LEar], (rebuilt[LShoulder] + rebuilt[RShoulder]) / 2.0f));
    EXPECT_THAT(Tracked.Raw(), testing::ElementsAreArray(frame));
}

TEST_F(TrackedJointsTest, KneesLagToesAreTrimmedAndHeelsStay) {
    Settings.UseRawPositions = true;
    const auto first = Standing();
    const auto second = Standing({1, 0, 0});
    Rebuild(first);
    const auto rebuilt = Rebuild(second);

    EXPECT_TRUE(Near(rebuilt[LKnee], first[LKnee] + Vec3(0.5f, 0, 0)));
    EXPECT_TRUE(Near(rebuilt[LAnkle], second[LAnkle]));
    // The toe does not lag like the knee, but is pushed 0.01 along the shin, away from the knee.
    EXPECT_TRUE(Near(rebuilt[RBigToe], second[RBigToe] - 0.01f * Normalize(second[RKnee] - second[RAnkle])));
    EXPECT_EQ(rebuilt[LHeel], first[LHeel]);

    // Another number of joints starts afresh.
    EXPECT_TRUE(Near(Rebuild(std::span(second).first(CountWithoutHands))[LKnee], second[LKnee]));
    EXPECT_TRUE(Tracked.Hands().empty());
}

TEST_F(TrackedJointsTest, TheGroundLiftsJointsUnlessItIsFarDown) {
    const auto frame = Standing({0, -200, 0});
    EXPECT_LT(Rebuild(frame)[RAnkle].y, -198);
    Settings.GroundY = -99;
    for (const Vec3& joint : Rebuild(frame)) EXPECT_EQ(joint.y, -99);
}

TEST_F(TrackedJointsTest, SmoothingBlendsWithThePreviousFrame) {
    const Vec3 before = Rebuild(Standing())[Nose];
    Settings.TemporalSmooth = 0.5f;
    Settings.HeadTemporalSmooth = 0.5f;
    const auto rebuilt = Rebuild(Standing({4, 0, 0}));
    EXPECT_TRUE(Near(rebuilt[Neck], before + Vec3(2, 0, 0)));
    // The nose is smoothed twice, once with each factor: 4 * 0.5 * 0.5 = 1. The neck starts at the
    // same point, so one starting value serves both.
    EXPECT_TRUE(Near(rebuilt[Nose], before + Vec3(1, 0, 0)));
}

TEST_F(TrackedJointsTest, PredictionPushesTheRawJointsByTheirMomentum) {
    Settings.UseRawPositions = true;
    Settings.PredictionWeight = 0.5f;
    const Vec3 start = Standing()[RWrist];
    Rebuild(Standing());
    Rebuild(Standing({1, 0, 0}));
    // The momentum is 0.35 of the new movement plus 0.65 of the old momentum, and the weight
    // halves it: 1 + 0.5 * 0.35 = 1.175.
    EXPECT_TRUE(Near(Tracked.Raw()[RWrist], start + Vec3(1 + 0.5f * 0.35f, 0, 0)));
    Rebuild(Standing({1, 0, 0}));
    // Nothing moved, so the momentum only decays: 1 + 0.5 * 0.35 * 0.65 = 1.11375. Movement is
    // measured between the incoming frames; against the pushed 1.175 this frame would count as a
    // step back.
    EXPECT_TRUE(Near(Tracked.Raw()[RWrist], start + Vec3(1 + 0.5f * 0.35f * 0.65f, 0, 0)));
}

TEST_F(TrackedJointsTest, ACoordinateThatIsNotFiniteKeepsItsPreviousValue) {
    const Vec3 before = Rebuild(Standing())[RElbow];
    auto frame = Standing({1, 1, 1});
    frame[RElbow].x = kNan;
    // Only the bad x falls back, while y and z are the frame's own.
    EXPECT_EQ(Rebuild(frame)[RElbow], Vec3(before.x, frame[RElbow].y, frame[RElbow].z));
}

TEST_F(TrackedJointsTest, ABadFirstFrameStaysInNeitherTheKneesNorTheMomentum) {
    // Full weight lets a bad value left in the momentum reach the raw joints.
    Settings.PredictionWeight = 1;
    App::SkeletonJoints bad;
    bad.fill(Vec3(kNan));
    Rebuild(bad);
    for (const Vec3& joint : Rebuild(Standing())) EXPECT_TRUE(IsFinite(joint));
    for (const Vec3& joint : Tracked.Raw()) EXPECT_TRUE(IsFinite(joint));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
