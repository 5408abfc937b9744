/*
 * Plays clips, takes and text streams through a PlaybackManager and checks what reaches the
 * persons and objects in the scene. Playback goes on while the scene waits, so StepUntil and
 * PlayToEnd step the scene without passing time until a result appears, and tests about hiding add
 * time by explicit steps. Messages in the log show which loads failed, which calls were refused
 * and when keyframes were skipped. Two tests do without playback: one measures the built-in clip,
 * the other hands object records straight to the ObjectTransformConsumer.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "app/clip/built_in_clip.h"
#include "characters/objects/object_transform_consumer.h"
#include "characters/playback/playback_manager.h"
#include "characters/playback/timeline/keyframe_text.h"
#include "characters/takes/recorder_manager.h"
#include "engine/core/application.h"
#include "support/engine/near.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK::Playback {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Near;

// Builds one tab-separated line of a recording: capture time, playback time, two empty columns and
// the JSON, whose doubled braces are how fmt writes single ones. The capture time runs 100 ahead,
// so a time of 50 gives 150 and a test can tell the two apart.
std::string LineOf(double time, const std::string& id) {
    std::vector<float> numbers;
    for (const Vec3& joint : Testing::Standing()) numbers.insert(numbers.end(), {joint.x, joint.y, joint.z});
    return fmt::format("{}\t{}\t\t\t{{[{{\"skeleton_id\": \"{}\", \"positions\": [{}]}}]}}\n", 100 + time, time, id,
                       fmt::join(numbers, ", "));
}

KeyframeParser::Streams StreamsOf(std::initializer_list<std::string> texts) {
    KeyframeParser::Streams streams;
    for (const std::string& text : texts) streams.push_back(std::make_unique<std::istringstream>(text));
    return streams;
}

class PlaybackTest : public Testing::ConsumerTest {
protected:
    PlaybackTest() {
        Objects.Blueprints = {Scene.CreateBlueprint("Box"), Scene.CreateBlueprint("Drone")};
        Objects.HideObjectMaxSeconds = 0.25f;
        Player.FileName = "Clip";
    }

    /// Steps without letting scene time pass, so that nobody is hidden however slow the machine is.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            Scene.Step(0);
            std::this_thread::yield();
        }
        // Asked once more, so that a result of the last step still counts. The condition runs many
        // times and should therefore change nothing.
        return condition();
    }

    [[nodiscard]] bool PlayToEnd() {
        const bool hasEnded = StepUntil([&] { return !Player.is_playing(); });
        // Playing can end with keyframes still waiting for the scene, and this step delivers them.
        Scene.Step(0);
        return hasEnded;
    }

    /// The capture time of the frame that the first person shows.
    double Shown() const { return Ids().empty() ? -1 : Consumer.Persons()[0]->LastSkeleton->CaptureTimestamp; }

    Subscription Clip = Application::AddTextResource("Clip", App::BuiltInClip());
    ObjectTransformConsumer& Objects = Scene.CreateNode("Objects").AddComponent<ObjectTransformConsumer>();
    PlaybackManager& Player = Scene.CreateNode("Player").AddComponent<PlaybackManager>();
    Recorder::RecorderManager& Takes = Scene.CreateNode("Takes").AddComponent<Recorder::RecorderManager>();
};

TEST(BuiltInClip, IsASeamlessLoopOfTwoWhoWalkAndWaveWithoutSlidingOrMeeting) {
    const ParsedLines clip = ParseLines(App::BuiltInClip());
    ASSERT_TRUE(clip.Faults.empty());
    std::vector<std::array<App::SkeletonJoints, 2>> frames;
    for (const KeyframeCache& keyframe : clip.Keyframes) {
        const Payload payload = ParseJson(keyframe.json);
        if (payload.Objects.size() == 1) continue;
        // emplace_back returns the new pair, so the loop fills both persons in place while i picks
        // the matching skeleton. A missing skeleton makes at() throw.
        for (int i = 0; App::SkeletonJoints & joints : frames.emplace_back()) {
            ASSERT_EQ(payload.Skeletons.at(i).Positions.size(), 3 * joints.size());
            CopyFrom(joints, ConvertToBytes(payload.Skeletons[i++].Positions));
        }
    }
    for (const int person : {0, 1}) {
        float walked = 0, slid = 0, jump = 0, reach = 0, gap = 9, lowest = 9;
        int waving = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const App::SkeletonJoints& now = frames[i][person];
            const App::SkeletonJoints& before = frames[i - 1][person];
            const auto moved = [&](int joint) { return glm::distance(now[joint], before[joint]); };
            walked += moved(Joints::MidHip);
            waving += now[Joints::RightMiddleTip].y > now[Joints::Nose].y;
            reach = std::max(reach, glm::length(now[Joints::MidHip] * Vec3(1, 0, 1)));
            gap = std::min(gap, glm::distance(now[Joints::MidHip], frames[i][1 - person][Joints::MidHip]));
            // Some point of a foot is on the floor and at rest.
            slid +=
                std::min({moved(Joints::LHeel), moved(Joints::LBigToe), moved(Joints::RHeel), moved(Joints::RBigToe)});
            for (int joint = 0; joint < Joints::CountWithHands; ++joint) {
                jump = std::max(jump, moved(joint));
                lowest = std::min(lowest, now[joint].y);
                // The last frame must match the first, or the loop would jump where it starts
                // again.
                ASSERT_TRUE(Near(frames.back()[person][joint], frames.front()[person][joint], 0.001f));
            }
        }
        EXPECT_GT(walked, 4);
        // The limit grows with the distance: 5 walked allows 0.05 of sliding in total.
        EXPECT_LT(slid, 0.01f * walked);
        EXPECT_GT(waving, 120);
        EXPECT_LT(jump, 0.1f);
        EXPECT_LT(reach, 2);
        EXPECT_GT(gap, 0.7f);
        EXPECT_GT(lowest, 0);
    }
}

TEST_F(PlaybackTest, PausesSeeksReversesLoopsAndStops) {
    int loads = 0;
    // Held by value in the handler, the atomic counter stays valid on another thread and after the
    // locals of the test are gone.
    const auto ends = std::make_shared<std::atomic<int>>();
    Player.OnClipLoaded.Add([&] { ++loads; });
    Player.OnReachedEnd.Add([ends] { ++*ends; });
    Player.AutoStart = true;
    ASSERT_TRUE(StepUntil([&] { return Ids().size() == 2 && Scene.Find("Drone: drone"); }));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Player.MaxRange, 24);

    EXPECT_TRUE(Player.Pause());
    EXPECT_EQ(Player.seek(10.01), 10);
    ASSERT_TRUE(StepUntil([&] { return Shown() == 10; }));
    // These 0.6 seconds exceed the 0.25 after which objects are hidden. The person and the drone
    // still have to be there while the time stands at 10, so a paused player must go on sending
    // its frame.
    Scene.Step(0.3);
    Scene.Step(0.3);
    ASSERT_TRUE(StepUntil([&] { return Consumer.Persons()[0]->Model()->IsActive() && Scene.Find("Drone: drone"); }));
    EXPECT_EQ(Player.time(), 10);

    Player.speed = -2;
    EXPECT_TRUE(Player.resume());
    ASSERT_TRUE(StepUntil([&] { return Shown() < 9.9; }));
    EXPECT_EQ(*ends, 0);
    // Running backwards from 0.1 soon passes the start and continues from the far end near 24,
    // which counts as reaching the end once.
    Player.seek(0.1);
    ASSERT_TRUE(StepUntil([&] { return Shown() > 12; }));
    EXPECT_EQ(*ends, 1);

    EXPECT_TRUE(Player.stop());
    Scene.Step(2);
    Scene.Step(2);
    EXPECT_TRUE(Ids().empty());
    EXPECT_TRUE(Log.Failures().empty());
}

TEST_F(PlaybackTest, ATakeOfTheClipPlaysBackTheSamePoses) {
    using Frame = std::tuple<double, std::string, Skeleton::Bytes>;
    std::vector<Frame> frames;
    const auto listening = Consumer.OnSkeletonReceived.Subscribe(
        [&](const Skeleton& frame) { frames.emplace_back(frame.CaptureTimestamp, frame.Id, frame.RawPositions); });
    const auto jointsOfCharacters = [&] {
        std::vector<Vec3> joints;
        for (const auto& person : Consumer.Persons()) {
            for (const auto& bone : person->Bones()) joints.push_back(bone->Position());
        }
        return joints;
    };
    // High enough that no keyframe is dropped as backlog, since the replay is compared frame by
    // frame.
    Player.MaxKeyframePerUpdate = 10'000;
    Player.OnClipLoaded.Add([&] { Player.MaxRange = std::min(Player.MaxRange, 0.8); });

    Takes.StartRecording("take");
    Player.play("clip", false);
    ASSERT_TRUE(PlayToEnd());
    Takes.StopRecording();
    const std::vector<Frame> recorded = std::exchange(frames, {});
    const std::vector<Vec3> posed = jointsOfCharacters();
    const auto take = Takes.CurrentAnimation();
    EXPECT_GE(recorded.size(), 2u * 49);
    EXPECT_EQ(take->AnimationCurves().size(), posed.size() + 1);

    // Poses left from the first run could otherwise pass for replayed ones. The handler goes too,
    // so the take has to end by itself at the recorded length.
    Consumer.ClearPeople();
    Player.OnClipLoaded.Clear();
    Player.play(take, false);
    ASSERT_TRUE(PlayToEnd());
    EXPECT_TRUE(frames == recorded);
    const std::vector<Vec3> replayed = jointsOfCharacters();
    ASSERT_EQ(replayed.size(), posed.size());
    for (std::size_t i = 0; i < posed.size(); ++i) EXPECT_TRUE(Near(replayed[i], posed[i], 0.002f)) << i;
    EXPECT_EQ(Log.Count("Playback completed on file: take"), 1);
}

TEST_F(PlaybackTest, PlaysWhatIsGoodOfSeveralStreamsThroughTheirSources) {
    // Marks what passes through it by a prefix, a step to the right and 1000 seconds, so that each
    // effect can be checked by itself.
    struct Shifted : IKeyframeSource {
        std::string Prefix() const override { return "far-"; }
        Vec3 Transform(const Vec3& position) const override { return position + kRight; }
        std::vector<Vec3> Transform(std::span<const Vec3> positions) const override {
            std::vector<Vec3> shifted;
            for (const Vec3& position : positions) shifted.push_back(Transform(position));
            return shifted;
        }
        double Offset(double time) const override { return time + 1000; }
    };
    const std::string truncated = LineOf(50, "lost").substr(0, 100) + "\n";
    // One source for two streams: it applies to the first, and the second has none. The two bad
    // lines of the first stream must not keep its good one from playing.
    Player.Load(StreamsOf({"noise\n" + truncated + LineOf(50, "a"), LineOf(50.01, "a\xFF")}), {}, {},
                {std::make_shared<Shifted>()});
    ASSERT_TRUE(StepUntil([&] { return Ids().size() == 2; }));
    // The byte 0xFF is not valid UTF-8 and is replaced by U+FFFD.
    EXPECT_THAT(Ids(), ElementsAre("far-a", "a\uFFFD"));
    // The line gives 100 + 50 and the source adds 1000.
    EXPECT_EQ(Shown(), 1150);
    EXPECT_TRUE(Near(Consumer.Persons()[0]->GetRawPosition(0), Consumer.Persons()[1]->GetRawPosition(0) + kRight));
    EXPECT_THAT(Log.Failures(), ElementsAre(HasSubstr("Line 1 of stream 1"), HasSubstr("cut short")));
}

TEST_F(PlaybackTest, ALoadThatComesToNothingSaysSoAndLeavesItIdle) {
    std::stop_source cancelled;
    cancelled.request_stop();
    KeyframeParser::Streams unreadable;
    unreadable.push_back(std::make_unique<std::ifstream>("/no/such/file"));
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { Player.Load(StreamsOf({""})); }, "no keyframes"},
        {[&] { Player.Load(std::move(unreadable)); }, "cannot be read"},
        {[&] { Player.Load(StreamsOf({LineOf(0, "a")}), cancelled.get_token()); }, "cancelled"},
        {[&] { Player.FileName = "Nope", Player.play("x", true); }, "no text resource named 'Nope'"},
    };
    for (const auto& [load, line] : cases) {
        load();
        ASSERT_TRUE(PlayToEnd());
        EXPECT_EQ(Log.Count(line), 1) << line;
    }
    // A take without frames is refused by an exception to the caller, where the failed loads above
    // only log.
    EXPECT_THROW(Player.play(std::make_shared<Recorder::Animation>("empty"), true), std::out_of_range);
    EXPECT_FALSE(Player.is_playing() || Player.IsAnimationLoaded());

    // The player is idle until the Load below, so each control logs that it cannot act, though
    // stop and resume return true. The Load makes it busy, which is why play is refused.
    Log.Clear();
    EXPECT_TRUE(Player.stop());
    EXPECT_FALSE(Player.Pause());
    EXPECT_TRUE(Player.resume());
    Player.seek(1);
    Player.Load(StreamsOf({LineOf(0, "a")}));
    Player.play("x", true);
    EXPECT_THAT(Log.Failures(),
                ElementsAre(HasSubstr("Cannot stop"), HasSubstr("Cannot pause"), HasSubstr("Cannot resume"),
                            HasSubstr("Cannot seek"), HasSubstr("Cannot playback")));
}

TEST_F(PlaybackTest, ABacklogIsCutToItsNewestTasks) {
    const auto take = std::make_shared<Recorder::Animation>("take");
    for (const char* id : {"d", "c", "b", "a"}) {
        Skeleton frame = Testing::FrameOf(Testing::Standing(), id);
        // The character code sets the time: a (97) is stamped 0.097 and d (100) 0.1 after 1e9. The
        // list runs from newest to oldest, so the player has to order it and count time from the
        // earliest.
        frame.CaptureTimestamp = 1e9 + *id * 0.001;
        take->Skeletons.push_back(std::make_shared<Skeleton>(frame));
    }
    Player.MaxKeyframePerUpdate = 2;
    Player.play(take, false);
    EXPECT_EQ(Player.MinTime(), 0);
    while (Player.is_playing()) std::this_thread::yield();
    // The scene did not step during playback, so all four keyframes are waiting, and this single
    // step drops the two oldest, a and b.
    Scene.Step();
    EXPECT_THAT(Ids(), ElementsAre("c", "d"));
    EXPECT_EQ(Log.Count("PlaybackManager.PlaybackLoop(): Skipping keyframes because of backlog larger than 2"), 1);
}

TEST_F(PlaybackTest, ObjectsArePlacedInTheWorldThenHiddenThenDestroyed) {
    // The parent is moved and turned, so that a record wrongly taken as local would show.
    Objects.GetNode().SetPose({{5, 0, 0}, AngleAxis(90, kUp)});
    const ObjectTransform record{"7", "Cup", {1, 2, 3}, AngleAxis(30, kRight), Vec3(2)};
    // Values are rounded to one decimal: 30 degrees about x give sin 15 = 0.259 and cos 15 =
    // 0.966, printed as 0.3 and 1.0.
    EXPECT_EQ(record.ToString(), "Cup-7-\t T: (1.0, 2.0, 3.0), R: (0.3, 0.0, 0.0, 1.0), S: (2.0, 2.0, 2.0)");
    Objects.OnObject({"7", "Cup"});
    // The id alone finds the object, so a Drone under id 7 updates the existing Cup.
    Objects.OnObject({"7", "Drone", record.Position, record.Rotation, record.Scale});
    EXPECT_EQ(Log.Count("ObjectTransformConsumer.OnObject() could not find blueprint of type: Cup, defaulting to Box."),
              1);
    Ref<Node> cup = Scene.Find("Objects/Cup: 7");
    EXPECT_TRUE(Near(cup->LocalToWorld(), Trs(record.Position, record.Rotation, record.Scale)));

    Scene.Step(0.2);
    EXPECT_TRUE(cup->IsActive());
    Scene.Step(0.1);
    EXPECT_FALSE(cup->IsActive());
    Objects.OnObject(record);
    EXPECT_TRUE(cup->IsActive());

    cup->DestroyImmediate();
    // An object destroyed from outside must be created afresh by the next record.
    Objects.OnObject(record);
    cup = Scene.Find("Cup: 7");
    // From here the settings for persons decide. The object is hidden once its time is up, but
    // survives until DestroyInactivePersons permits its removal.
    Objects.UseSkeletonConsumerParameters = true;
    Consumer.DestroyInactivePersons = false;
    Scene.Step(1.1);
    EXPECT_FALSE(cup->IsActive());
    Consumer.DestroyInactivePersons = true;
    Scene.Step();
    EXPECT_FALSE(cup);

    Objects.SetEnabled(false);
    Objects.OnObject(record);
    EXPECT_TRUE(Objects.ObjectInfoById().empty());
}

}  // namespace
}  // namespace Kivra::Stage::SDK::Playback
