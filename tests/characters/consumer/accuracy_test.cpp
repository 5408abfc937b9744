// From a frame to the posed character, on generated poses, clean and rough.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>
#include <random>

#include "app/motion/movements.h"
#include "characters/rig/auto_scale_override.h"
#include "engine/core/enum_info.h"
#include "host/values/byte_images.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using namespace Joints;
using Testing::FrameOf;

/// The worst seen so far, in metres and degrees.
struct Errors {
    // Expects joints in world space. The three joints of a limb follow one another, so a span that
    // begins at the shoulder or hip holds the whole limb as 0, 1 and 2.
    void MeasureLimbs(const Person& person, std::span<const Vec3> world) {
        const CharacterBones& b = person.Character()->Bones;
        MeasureLimb(world.subspan(LShoulder), *b.LeftShoulder, *b.LeftElbow, *b.LeftWrist);
        MeasureLimb(world.subspan(RShoulder), *b.RightShoulder, *b.RightElbow, *b.RightWrist);
        MeasureLimb(world.subspan(LHip), *b.LeftHip, *b.LeftKnee, *b.leftFoot);
        MeasureLimb(world.subspan(RHip), *b.RightHip, *b.RightKnee, *b.rightFoot);
    }

    void MeasureLimb(std::span<const Vec3> joints, const Node& upper, const Node& lower, const Node& end) {
        // Only the start of a limb is held to its joint in metres. Below it directions are
        // compared, because the character's bones need not be as long as the person's.
        Start = std::max(Start, glm::distance(upper.Position(), joints[0]));
        Limb = std::max({Limb, Angle(lower.Position() - upper.Position(), joints[1] - upper.Position()),
                         Angle(end.Position() - lower.Position(), joints[2] - lower.Position())});
    }

    /// The bones are found by name, so that a mistake in the person's own tables shows.
    void MeasureFingers(const Person& person, const std::string& side, std::span<const Vec3> hand) {
        // Joint 0 is the wrist. A finger has four joints and three bones, so the inner loop
        // advances by three and the outer one steps over the tip: the thumb takes 1 to 4, the
        // index finger 5 to 8 and the little finger 17 to 20.
        int joint = 1;
        for (const char* finger : {"Thumb", "Index", "Middle", "Ring", "Little"}) {
            for (const char* part : {"Proximal", "Intermediate", "Distal"}) {
                const auto role = EnumInfoOf<HumanBodyBones>().ValueOf(side + finger + part).value();
                const Node& bone = *person.Character()->GetBone(static_cast<HumanBodyBones>(role));
                // A bone's direction runs to its first child, so the distal bones need a child as
                // well.
                const Vec3 along = bone.Child(0).Position() - bone.Position();
                Finger = std::max(Finger, Angle(along, hand[joint + 1] - hand[joint]));
                ++joint;
            }
            ++joint;
        }
    }

    float Start = 0;
    float Limb = 0;
    float Finger = 0;
};

/// As cameras see a body: every joint jitters, so no length holds from frame to frame; the mid-hip lies up the spine;
/// and a run of each hand's joints falls on one point.
void Roughen(App::SkeletonJoints& joints, std::mt19937& random) {
    std::normal_distribution<float> noise(0, 0.015f);
    joints[MidHip] = Lerp(joints[MidHip], joints[Neck], 0.2f);
    for (Vec3& joint : joints) joint += Vec3{noise(random), noise(random), noise(random)};
    for (const int wrist : RightLeftOffset) {
        const auto hand = std::span(joints).subspan(wrist, kJointsPerHand);
        // The run starts anywhere in the hand and is at least one joint long. With three joints
        // left it covers one to three, so it cannot pass the end of the hand.
        const auto rest = hand.subspan(random() % hand.size());
        // The point is copied first, because fill takes its value by reference and would otherwise
        // read from the range it is writing.
        std::ranges::fill(rest.first(random() % rest.size() + 1), Vec3(rest.front()));
    }
}

struct Case {
    AutoScaleMode Mode;
    /// The hands also come as a headset tracks them, and go through the hand solver.
    bool HasHeadsetHands;
};

class AccuracyTest : public Testing::ConsumerTest, public testing::WithParamInterface<Case> {};

TEST_P(AccuracyTest, LimbsAndFingersFollowEveryPoseUnderAMovedAndTurnedAnchor) {
    Consumer.AutoScaleMode = GetParam().Mode;
    // The second is tilted, and puts people below the ground.
    const Pose anchors[] = {{{3, 0.2f, -5}, FromEuler({0, 130, 0})}, {{-7, -1.6f, 2}, FromEuler({12, -75, 8})}};
    // The fixed seed repeats the same people and poses on each run, so a failure can be found
    // again.
    std::mt19937 random(7);
    Errors errors;
    int scaledPersons = 0;

    for (const auto& blueprint : Consumer.CharacterBlueprints) {
        // Removed so that the mode under test applies to each character.
        if (const auto own = blueprint->GetNode().GetComponent<AutoScaleOverride>()) own->DestroyImmediate();
        for (const Pose& anchor : anchors) {
            PlaceAnchor(anchor);
            Consumer.SetCharacter(blueprint->GetNode().Name());
            const App::Physique physique = App::RandomPhysique(random);
            for (int i = 0; i < 60; ++i) {
                auto joints = App::JointsOf(App::RandomPose(random), physique);
                // Odd frames are rough. The errors are measured against the roughened joints, so
                // these frames must be followed as closely as the clean ones.
                if (i % 2 == 1) Roughen(joints, random);
                Skeleton frame = FrameOf(joints);
                if (GetParam().HasHeadsetHands) {
                    // The size is in bytes. Cutting the hands off the body's positions leaves the
                    // two tracked-hand fields as their one source.
                    frame.RawPositions.resize(CountWithoutHands * sizeof(Vec3));
                    frame.RawLeftHandPositions = ConvertToBytes(App::TrackedHandOf(joints, LeftWrist));
                    frame.RawRightHandPositions = ConvertToBytes(App::TrackedHandOf(joints, RightWrist));
                }
                const Person& person = Show(frame);

                // Done after the frame is shown, since the frame is given in the anchor's space
                // while the bones are measured in the world's. Under the first anchor, a joint at
                // {0, 1, 0} belongs at {3, 1.2, -5}, as a turn about the upright axis leaves it in
                // place.
                for (Vec3& joint : joints) joint = anchor.Position + anchor.Rotation * joint;
                errors.MeasureLimbs(person, joints);
                errors.MeasureFingers(person, "Left", std::span(joints).subspan(LeftWrist));
                errors.MeasureFingers(person, "Right", std::span(joints).subspan(RightWrist));
            }
            // Adds one if the hips ended this anchor's frames with a scale other than one.
            scaledPersons += Consumer.Persons()[0]->Character()->Bones.Hips->LocalScale() != kOne;
        }
    }

    EXPECT_LT(errors.Start, 0.001f);
    EXPECT_LT(errors.Limb, 1);
    EXPECT_LT(errors.Finger, 1);
    // Works both ways: with scaling disabled no person may be scaled, and in the other modes at
    // least one must be.
    EXPECT_EQ(scaledPersons > 0, GetParam().Mode != AutoScaleMode::Disabled);
    EXPECT_THAT(Log.Failures(), testing::IsEmpty());
    RecordProperty("worst",
                   fmt::format("{} m, limbs {} deg, fingers {} deg", errors.Start, errors.Limb, errors.Finger));
}

INSTANTIATE_TEST_SUITE_P(EachScaleMode, AccuracyTest,
                         testing::Values(Case{AutoScaleMode::Disabled, false}, Case{AutoScaleMode::Uniform, false},
                                         Case{AutoScaleMode::NonUniform, false},
                                         Case{AutoScaleMode::NonUniform, true}));

using BadJointTest = Testing::ConsumerTest;

TEST_F(BadJointTest, NoBadJointLeavesATrace) {
    Consumer.AutoScaleMode = AutoScaleMode::NonUniform;
    const auto good = Testing::Standing({1, 0, 2});
    const auto expected = Testing::PoseOf(Show(good));

    // The last value is finite, so a test for NaN and infinity alone lets it through, yet its
    // square overflows a float.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3e38f}) {
        for (int joint = 0; joint < CountWithHands; ++joint) {
            // Built anew each time, so that exactly one joint is bad.
            auto joints = App::JointsOf(App::Dancing(1));
            joints[joint].y = bad;
            Show(joints);
            // The good frame must give the very pose it gave at the start; anything remembered
            // from the bad one would show. The first failure stops the test, as later ones could
            // stem from the same trace.
            ASSERT_TRUE(Testing::IsPosedAs(Show(good), expected)) << "after " << bad << " in joint " << joint;
        }
    }
    EXPECT_THAT(Log.Failures(), testing::IsEmpty());
}

TEST_F(BadJointTest, NoExtremeSettingLeavesATrace) {
    using S = ConsumerSettings;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const auto good = Testing::Standing({1, 0, 2});
    auto bad = App::JointsOf(App::Dancing(1));
    bad[LWrist].x = kInfinity;
    // Puts the knee on the hip, which gives the thigh no length and so no direction.
    bad[RKnee] = bad[RHip];
    Consumer.IsCreateBoneColliders = true;

    for (const auto mode : {AutoScaleMode::Uniform, AutoScaleMode::NonUniform}) {
        Consumer.AutoScaleMode = mode;
        // One setting is spoilt at a time while the others keep their usual values.
        for (const auto setting : {&S::PredictionWeight, &S::FeetOffsetScale, &S::GroundY, &S::UniformScale,
                                   &S::NonUniformBodyAutoScaleSmoothFactor, &S::MinLegSpanInMeters,
                                   &S::MaxArmSpanInMeters, &S::MaxAutoScale, &S::BoneColliderRadiusMultiplier}) {
            // 1e18 is finite and its square still fits a float, but its cube does not.
            for (const float value : {0.0f, -1.0f, 1e18f, kInfinity, std::numeric_limits<float>::quiet_NaN()}) {
                // Starts from fresh characters, so that one value's effects are not blamed on the
                // next.
                Consumer.ResetCharacters();
                const float usual = std::exchange(Consumer.*setting, value);
                // Several frames, so that anything carried from one to the next has time to build
                // up.
                for (int i = 0; i < 6; ++i) Show(bad);
                // Put back before the good frame, so that only what the bad frames left behind can
                // fail the checks.
                Consumer.*setting = usual;

                Errors errors;
                const Person& person = Show(good);
                // The joints serve as world positions as they stand, since this test places no
                // anchor.
                errors.MeasureLimbs(person, good);
                errors.MeasureFingers(person, "Left", std::span(good).subspan(LeftWrist));
                ASSERT_TRUE(errors.Start < 0.001f && errors.Limb < 1 && errors.Finger < 1) << value;
                ASSERT_THAT(Log.Failures(), testing::IsEmpty()) << value;
            }
        }
    }
}

TEST_F(BadJointTest, AFrameOfNothingButBadValuesKeepsThePose) {
    const auto expected = Testing::PoseOf(Show(Testing::Standing()));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Skeleton frame = FrameOf(std::vector(CountWithHands, Vec3(nan)));
    // The separate hand fields are spoilt as well, so no part of the frame offers a usable
    // position.
    frame.RawLeftHandPositions = frame.RawRightHandPositions = ConvertToBytes(std::vector(kHandJointCount, Vec3(nan)));
    frame.HasHeadLocalRotation = true;
    frame.HeadLocalRotation.emplace().set_w(nan);
    // Turned on so that drawing the gizmo has to cope with the bad values too.
    Consumer.ShowSkeletonGizmo = true;

    // With nothing to go by, the person must stay exactly as the standing frame left it.
    EXPECT_TRUE(Testing::IsPosedAs(Show(frame), expected));
    EXPECT_THAT(Log.Failures(), testing::IsEmpty());
}

}  // namespace
}  // namespace Kivra::Stage::SDK
