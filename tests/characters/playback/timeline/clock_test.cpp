/*
 * Checks playback timing at two levels. The playhead is driven with simulated time: it says what
 * to do next, and the helper advances it by the waits it asks for, so the event strings are
 * repeatable. The clock runs in real time on its own, scans keyframes through a callback and
 * queues their tasks, which the tests take from another thread. Promises and polling stand in for
 * fixed sleeps wherever the order of the two threads matters.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <future>
#include <limits>

#include "characters/playback/timeline/playback_clock.h"
#include "support/engine/log_capture.h"

namespace Kivra::Stage::SDK::Playback {
namespace {

using Kind = Playhead::Step::Kind;
using testing::ElementsAre;

std::shared_ptr<Timeline> TimelineAt(const std::vector<double>& times) {
    auto timeline = std::make_shared<Timeline>();
    // The payload is the index of the keyframe, so a test can tell which one was played from its
    // text or task name.
    for (const double time : times) timeline->push_back({.delta_time = time, .json = fmt::to_string(timeline->size())});
    return timeline;
}

/// What a playhead does in that much real time when every wait is a little overslept: "frame@seconds", "loop", "end".
std::string Trace(Playhead& playhead, double seconds) {
    std::vector<std::string> events;
    // The cap on events ends the loop for a playhead that keeps playing or looping without
    // waiting, since simulated time moves only on a wait.
    for (double now = 0; now < seconds && events.size() < 1000;) {
        const Playhead::Step step = playhead.Next();
        if (step.What == Kind::Complete) {
            events.emplace_back("end");
            break;
        }
        if (step.What == Kind::Loop) events.emplace_back("loop");
        if (step.What == Kind::Play) events.push_back(fmt::format("{}@{:.1f}", step.Frame, now));
        if (step.What != Kind::Wait) continue;
        // Both clocks move by the same overslept amount. The small excess must not add up to a
        // visible shift at one decimal.
        now += step.Seconds + 0.0001;
        playhead.Advance(step.Seconds + 0.0001);
    }
    return fmt::to_string(fmt::join(events, " "));
}

TEST(Playhead, PlaysItsRangeAtItsSpeedInEitherDirection) {
    const std::pair<Playhead::Settings, const char*> cases[] = {
        {{1, 0, 10, 13}, "0@0.0 1@1.0 2@2.0 3@3.0 4@3.0 end"},
        {{2, 0, 10, 13}, "0@0.0 1@0.5 2@1.0 3@1.5 4@1.5 end"},
        {{-1, 0, 10, 13}, "4@0.0 3@0.0 2@1.0 1@2.0 0@3.0 end"},
        {{1, 0, 10.5, 12.5, true}, "1@0.5 2@1.5 loop 1@2.5"},
        {{-1, 0, 11, 12.2, true}, "2@0.2 1@1.2 loop 2@1.4 1@2.4 loop 2@2.6"},
    };
    for (const auto& [settings, expected] : cases) {
        Playhead playhead(TimelineAt({10, 11, 12, 13, 13}), settings);
        EXPECT_EQ(Trace(playhead, 3.2), expected);
    }

    // The second setting is a starting point. At -1.5 it begins on the keyframe before it, frame 1
    // at -2, as a seek would.
    Playhead offset(TimelineAt({-3, -2, -1, 0}), {1, -1.5, -3, 0});
    EXPECT_EQ(Trace(offset, 9), "1@0.0 2@1.0 3@2.0 end");

    Playhead turning(TimelineAt({0, 1, 2}), {1, 0, 0, 2});
    EXPECT_EQ(Trace(turning, 1.4), "0@0.0 1@1.0");
    turning.Configure({-1, 0, 0, 2});
    // The head had reached 1.4, so going back it meets frame 1 after 0.4 s and frame 0 after 1.4
    // s. This also needs waits short enough for the first trace to stop between two keyframes.
    EXPECT_EQ(Trace(turning, 9), "1@0.4 0@1.4 end");
}

TEST(Playhead, EverySeekLandsOnTheLastKeyframeBeforeIt) {
    for (int count = 2; count < 12; ++count) {
        std::vector<double> times;
        // Each time occurs twice, so landing on a time leaves open which of its two keyframes
        // comes first.
        for (int i = 0; i < count; ++i) times.insert(times.end(), 2, i);
        for (double target = -1; target < count - 1; target += 0.5) {
            for (const double speed : {1, -1}) {
                Playhead playhead(TimelineAt(times), {speed, 0, 0, times.back()});
                playhead.Seek(target);
                // "Before" is strict: target 1 lands on 0, while 1.5 lands on 1. From there
                // playing forward begins with frame 2 and playing backward with frame 3, so
                // neither twin is lost.
                const int landed = std::max(0, static_cast<int>(std::ceil(target)) - 1);
                EXPECT_EQ(playhead.Time(), landed) << target << " of " << count;
                const Playhead::Step step = playhead.Next();
                EXPECT_EQ(step.What, Kind::Play);
                EXPECT_EQ(step.Frame, 2 * landed + (speed < 0)) << target << " of " << count;
            }
        }
    }
    Playhead playhead(TimelineAt({0, 1, 2}), {1, 0, 0.5, 2});
    playhead.Seek(0.7);
    // Frame 0 lies before the range but is still played at once. Time then runs from the start of
    // the range, 0.5, so frame 1 follows after half a second.
    EXPECT_EQ(Trace(playhead, 1), "0@0.0 1@0.5");
    playhead.Seek(2);
    EXPECT_EQ(Trace(playhead, 1), "end");
}

TEST(Playhead, APauseRepeatsWhatComesNextAndLosesNothing) {
    Playhead playhead(TimelineAt({0, 1, 1, 2}), {1, 0, 0, 2});
    EXPECT_EQ(Trace(playhead, 0.5), "0@0.0");
    const double time = playhead.Time();
    playhead.SetPaused(true);
    // While paused, the two keyframes at time 1 are shown in turn although the head stands before
    // them. Time stays put, and after resuming both are played again at their proper moment.
    EXPECT_EQ(Trace(playhead, 0.03), "2@0.0 1@0.0 2@0.0 1@0.0");
    Trace(playhead, 2);
    EXPECT_EQ(playhead.Time(), time);
    playhead.SetPaused(false);
    EXPECT_EQ(Trace(playhead, 9), "1@0.5 2@0.5 3@1.5 end");
}

TEST(Playhead, NeverSpins) {
    // Events are separated by single spaces, so their number is one more than the spaces. A
    // spinning playhead would run into the cap of 1000 and exceed the limit of 200.
    const auto eventsInASecond = [](Playhead playhead) { return std::ranges::count(Trace(playhead, 1), ' ') + 1; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Playhead::Settings settings : {Playhead::Settings{1, 0, 5, 5, true},
                                              {0, 0, 5, 5, true},
                                              {nan, nan, nan, nan, true},
                                              {1e308, 0, 5, 5, true},
                                              {1, 0, 9, 1, true},
                                              {-1, -1, 5, 5, true}}) {
        EXPECT_THAT(eventsInASecond({TimelineAt({5, 5}), settings}), testing::AllOf(testing::Gt(50), testing::Lt(200)));
    }
    Playhead pausedAtEnd(TimelineAt({0, 1}), {1, 0, 0, 1, true});
    pausedAtEnd.SetPaused(true);
    pausedAtEnd.Seek(9);
    // Seeking past the end while paused holds the last frame, without looping or completing.
    EXPECT_EQ(Trace(pausedAtEnd, 0.03), "1@0.0 1@0.0");
}

struct NamedTask : KeyframeTask {
    explicit NamedTask(std::string name) : Name(std::move(name)) {}
    void Execute() const override {}
    std::string Name;
};

void Scan(KeyframeCache& keyframe, bool) {
    // A keyframe that already has tasks is left alone, so replaying a timeline does not scan it
    // again. A bad one throws before it gets tasks.
    if (keyframe.Tasks) return;
    if (keyframe.json == "bad") throw std::runtime_error("it is bad");
    keyframe.Tasks = KeyframeTasks{std::make_shared<NamedTask>(keyframe.json)};
}

std::vector<std::string> TakeNames(PlaybackClock& clock) {
    std::vector<std::string> names;
    // The cast is valid because Scan creates no other kind of task.
    for (const auto& task : clock.TakeTasks()) names.push_back(static_cast<const NamedTask&>(*task).Name);
    return names;
}

void AwaitEnd(const PlaybackClock& clock) {
    while (clock.IsRunning()) std::this_thread::yield();
}

TEST(PlaybackClock, PlaysOnPastABadPayloadAndKeepsOnlyTheNewestTasks) {
    Testing::LogCapture log;
    std::atomic<int> ends = 0;
    PlaybackClock clock(Scan, [&] { ++ends; });
    const auto timeline = TimelineAt({0, 0.01, 0.02, 0.03, 0.04});
    timeline->at(3).json = "bad";
    clock.Configure({.Pace = {1, 0, 0, 0.04}, .MaxQueued = 2});

    for (int pass = 1; pass <= 2; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        clock.Start(timeline, "clip");
        AwaitEnd(clock);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
        // Frame 3 is bad and frame 0 is pushed out, so with a MaxQueued of 2 the last three tasks
        // remain.
        EXPECT_THAT(TakeNames(clock), ElementsAre("1", "2", "4"));
        // The callback and the log entry must come before IsRunning turns false, or these counts
        // could be read too early.
        EXPECT_EQ(ends, pass);
        EXPECT_EQ(log.Count("Playback completed on file: clip"), pass);
    }
    // The bad keyframe is met in both passes but reported once.
    EXPECT_THAT(log.Failures(), ElementsAre(testing::HasSubstr("at 0.03 s is skipped: it is bad")));
}

TEST(PlaybackClock, ASeekDuringAScanNeitherWaitsNorLetsTheOldKeyframeThrough) {
    Testing::LogCapture log;
    std::promise<void> scanning;
    std::promise<void> sought;
    const auto slowScan = [&](KeyframeCache& keyframe, bool) {
        if (keyframe.json == "0") {
            scanning.set_value();
            sought.get_future().wait();
        }
        Scan(keyframe, false);
    };
    PlaybackClock clock(slowScan, [] {});
    clock.Configure({.Pace = {1, 0, 0, 100.01}});
    clock.Start(TimelineAt({0, 100, 100.01}), "clip");
    scanning.get_future().wait();
    // The scan of frame 0 is still blocked here, so a seek that waited for it would never return.
    // Its task, finished later, must not reach the queue.
    EXPECT_EQ(clock.Seek(100.005).Time, 100);
    sought.set_value();
    AwaitEnd(clock);
    EXPECT_THAT(TakeNames(clock), ElementsAre("1", "2"));
}

TEST(PlaybackClock, TakesAnyOperationAtAnyMoment) {
    Testing::LogCapture log;
    std::atomic<int> ends = 0;
    // The callback asks the clock for its position, so it must not be called while holding a lock
    // that Where() needs.
    PlaybackClock clock(Scan, [&] { ends += clock.Where().Frame >= -1; });
    const auto timeline = TimelineAt({0, 0.001, 0.002, 0.003});
    for (int i = 0; i < 3000 || ends < 3; ++i) {
        clock.Configure({.Pace = {i % 5 - 2.0, 0, 0, 0.003, i % 2 == 0}});
        if (!clock.IsRunning()) clock.Start(timeline, "clip");
        if (i % 7 == 0) clock.Seek(i % 4 * 0.001);
        if (i % 11 == 0) clock.SetPaused(i % 3 == 0);
        if (i % 13 == 0) clock.Rewind();
        std::this_thread::yield();
        TakeNames(clock);
        if (i % 101 != 0) continue;
        clock.Stop();
        // Gives the clock's thread a chance to deliver a late task, which must not appear after a
        // stop.
        std::this_thread::yield();
        ASSERT_TRUE(clock.TakeTasks().empty());
    }
}

}  // namespace
}  // namespace Kivra::Stage::SDK::Playback
