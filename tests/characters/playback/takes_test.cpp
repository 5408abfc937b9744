/*
 * Checks how takes are recorded: what a curve keeps from the keys it is given, how a take is
 * resampled and reduced, and how two recorders collect frames. The curve tests fill the tracks by
 * hand, so expected times and values follow from a few keys. The recorder tests step the scene,
 * show a person and then read the take or clip, with both steps and shown persons moving time on.
 */
#include <gmock/gmock.h>

#include "characters/takes/animation_recorder.h"
#include "characters/takes/recorder_manager.h"
#include "support/engine/near.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK::Recorder {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Near;
using Takes = Testing::ConsumerTest;

/// One key a second, with those values of x.
std::vector<Vector3Keyframe> KeysOf(std::initializer_list<float> values) {
    std::vector<Vector3Keyframe> keys;
    // The time is the number of keys already stored, so the values get the times 0, 1, 2 and so
    // on.
    for (const float x : values) keys.push_back({static_cast<float>(keys.size()), {x, 0, 0}});
    return keys;
}

template <class T>
std::vector<float> TimesOf(const std::vector<Keyframe<T>>& keys) {
    std::vector<float> times;
    times.reserve(keys.size());
    for (const auto& key : keys) times.push_back(key.Time);
    return times;
}

TEST_F(Takes, CurvesMergeStillnessAndEncodeHiding) {
    Node& node = Scene.CreateNode("A: Id: 7").CreateChild("Arm").CreateChild("Hand", kRight);
    AnimationCurve curve(node);
    EXPECT_EQ(curve.FullPath + " " + curve.ShortPath, "/A: Id: 7/Arm/Hand 7/Hand");
    for (const float time : {0, 1, 2, 3}) curve.CreateKeyframe(time);
    node.Root().SetActive(false);
    curve.CreateKeyframe(4);
    // A run of equal keys keeps its first and last: 0 to 3 becomes 0 and 3. Hiding at 4 changes
    // position and scale but not rotation, so the rotation run simply extends to 4.
    EXPECT_THAT(TimesOf(curve.LocalPositions), ElementsAre(0, 3, 4));
    EXPECT_THAT(TimesOf(curve.LocalRotations), ElementsAre(0, 4));
    EXPECT_EQ(curve.LocalPositions.back().Value, Vec3(0, 10000, 0));
    EXPECT_EQ(curve.LocalScale.back().Value, kZero);
    curve.CreateRotationKeyframe(5);
    // Only the rotation track reaches 5, so the duration must follow the longest track, not the
    // positions.
    EXPECT_EQ(curve.Duration(), 5);
}

TEST_F(Takes, AreResampledAndReducedAlsoAfterTheirNodesAreGone) {
    Animation take("take");
    const Ref<Node> node = Scene.CreateNode("Twin");
    AnimationCurve& curve = take.GetOrAddCurve(*node);
    take.GetOrAddCurve(Scene.CreateNode("Twin"));
    EXPECT_EQ(take.AnimationCurves().size(), 2u);
    // Both nodes have the same path. Curves are kept by node, so there are two, while the lookup
    // by path stays with the first one added.
    EXPECT_EQ(take.AnimationCurvesByPath().at("/Twin"), &curve);
    node->DestroyImmediate();

    curve.LocalPositions = KeysOf({1, 1, 1, 5});
    curve.LocalScale = {{0.75f, kOne}, {1.5f, kOne}};
    curve.LocalRotations = {
        {0, kNoRotation}, {1, AngleAxis(90, kUp)}, {2, AngleAxis(90, kUp)}, {3, AngleAxis(90, kUp)}};
    const AnimationCurve sampled = take.Interpolate(2)->AnimationCurves().at(node);
    // Two samples a second over 3 s give six, at 0 to 2.5, and the key at 3 itself is not sampled.
    // At 2.5 the value lies halfway between 1 and 5, hence 3.
    EXPECT_THAT(TimesOf(sampled.LocalPositions), ElementsAre(0, 0.5, 1, 1.5, 2, 2.5));
    EXPECT_EQ(sampled.LocalPositions.back().Value.x, 3);
    EXPECT_TRUE(Near(sampled.LocalRotations[1].Value, AngleAxis(45, kUp), 0.1f));
    // The track ends at 1.5, which gives samples at 0, 0.5 and 1. The first two fall before the
    // first key and take its time, 0.75.
    EXPECT_THAT(TimesOf(sampled.LocalScale), ElementsAre(0.75, 0.75, 1));
    EXPECT_THROW(take.Interpolate(HUGE_VALF), std::out_of_range);

    const AnimationCurve reduced = take.Reduce()->AnimationCurves().at(node);
    EXPECT_THAT(TimesOf(reduced.LocalPositions), ElementsAre(0, 2, 3));
    EXPECT_THAT(TimesOf(reduced.LocalScale), ElementsAre(0.75));
    // Rotations are dropped only when the whole track is constant, unlike positions, which lose
    // the inside of a constant run. With the first key erased, the remaining three are equal and
    // collapse to one.
    EXPECT_EQ(reduced.LocalRotations.size(), 4u);
    curve.LocalRotations.erase(curve.LocalRotations.begin());
    EXPECT_THAT(TimesOf(curve.Reduce().LocalRotations), ElementsAre(1));

    curve.LocalScale = KeysOf({4, 1, -3, 2});
    // Ordered by size without sign, the values are 1, 2, -3, 4 and the upper middle is -3. Signed
    // order would give 1 or 2.
    EXPECT_EQ(curve.GetMedianScale().x, -3);
    curve.LocalRotations = {{0, AngleAxis(-10, kUp)}, {1, AngleAxis(20, kUp)}, {2, AngleAxis(-30, kUp)}};
    const auto angles = curve.GetEulerFilteredRotations();
    EXPECT_TRUE(Near({angles[0].Value.y, angles[1].Value.y, angles[2].Value.y}, Vec3(-10, 20, -30), 0.01f));
}

TEST_F(Takes, EachGetsEveryFrameOnceAndCurvesFromTimeZero) {
    auto& recorder = Scene.CreateNode("Recorder").AddComponent<RecorderManager>();
    std::string events;
    recorder.AnimationListChanged.Add([&] { events += "L"; });
    recorder.IsRecordingChanged.Add([&] { events += recorder.IsRecording() ? "+" : "-"; });

    recorder.StartRecording();
    recorder.StartRecording("refused");
    const auto first = recorder.CurrentAnimation();
    EXPECT_THAT(first->Name(), testing::MatchesRegex("untitled-[0-9]{4}(-[0-9]{2}){2}_[0-9]{2}(-[0-9]{2}){2}"));
    EXPECT_FALSE(Consumer.DestroyInactivePersons);
    Scene.Step(1);
    const Person& person = Show(Testing::Standing());
    const AnimationCurve& hips = first->AnimationCurves().at(person.Bones().front());
    // The person appears after a second of recording, yet its curve must also have a key at 0.
    EXPECT_THAT(TimesOf(hips.LocalPositions), ElementsAre(0, testing::FloatEq(1 + kFrameInterval)));
    recorder.StopRecording();
    recorder.StopRecording();

    recorder.StartRecording("second");
    // Losing a bone must not stop the second take from recording, and the first, already stopped,
    // must not grow.
    person.Bones().back()->DestroyImmediate();
    Show(Testing::Standing());
    EXPECT_EQ(first->Skeletons.size(), 1u);
    EXPECT_FLOAT_EQ(first->Duration, 1 + kFrameInterval);
    EXPECT_EQ(recorder.CurrentAnimation()->Skeletons.size(), 1u);
    EXPECT_FLOAT_EQ(recorder.CurrentAnimation()->Duration, kFrameInterval);

    recorder.Delete(recorder.Animations().front());
    EXPECT_EQ(recorder.AddFileRecording("file", {{}, {.delta_time = 12.5}})->Duration, 12.5);
    EXPECT_THROW(recorder.AddFileRecording("empty", {}), std::out_of_range);
    recorder.Delete(recorder.CurrentAnimation());
    EXPECT_EQ(recorder.AnimationCount(), 1);
    // The first start gives "L+" and its stop "-", the second start "L+". Deleting the old take
    // and adding the file give "LL", and deleting the running take stops it first: "-L". Refused
    // starts, repeated stops and the empty file add nothing.
    EXPECT_EQ(events, "L+-L+LL-L");
    EXPECT_EQ(Log.Count("recording mode."), 2);
}

TEST_F(Takes, TheRigRecorderMakesAClipOfTheFixedSteps) {
    auto& recorder = Scene.CreateNode("Recorder").AddComponent<AnimationRecorder>();
    recorder.StartRecording();
    recorder.StopRecording();
    // Without a rig, starting fails with a logged message, and the stop that follows must not
    // produce a clip.
    EXPECT_FALSE(recorder.IsRecording || recorder.Clip());
    EXPECT_THAT(Log.Failures(), ElementsAre(HasSubstr("no skinned rig")));

    const Person& person = Show(Testing::Standing({1, 0, 2}));
    Node& root = *person.RootBoneDFS().front();
    recorder.Root = person.Model();
    recorder.Speed = 2;
    recorder.StartRecording();
    for (int i = 0; i < 3; ++i) Scene.Step(kFixedStep);
    recorder.StopRecording();

    const auto keys = recorder.Clip()->FindCurve(recorder.GetPath(root), "localPosition.y")->Keys();
    ASSERT_EQ(keys.size(), 3u);
    // Clip time is real time divided by Speed, so at 2 the keys lie half a fixed step apart.
    EXPECT_NEAR(keys[2].Time - keys[1].Time, kFixedStep / 2, 1e-6);
    EXPECT_FLOAT_EQ(keys[2].Value, root.LocalPosition().y);
    Node& head = *person.HeadJoint();
    EXPECT_THAT(recorder.GetPath(head), testing::MatchesRegex("Hips.*/Head"));
    EXPECT_FLOAT_EQ(recorder.Clip()->FindCurve(recorder.GetPath(head), "localRotation.w")->Keys()[2].Value,
                    head.LocalRotation().w);
}

}  // namespace
}  // namespace Kivra::Stage::SDK::Recorder
