/*
 * Drives one playback at a time: keyframes become a timeline, the clock picks what is due, and
 * Update executes the resulting tasks. Both play calls lead to FinishLoad, a take at once and a
 * text only when Update finds its asynchronous load done. The operations that start or move the
 * clock call ConfigureClock first, because the public settings are plain fields that have to be
 * handed over. Halt is the common way to idle; it drops a pending load and stops the clock but
 * keeps the loaded timeline, which reset can start again.
 */
#include "characters/playback/playback_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "characters/consumer/skeleton_consumer.h"
#include "characters/playback/keyframe_tasks.h"
#include "characters/takes/animation.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK::Playback {
namespace {

void LogFailedLoad(std::string_view reason) {
    Engine::Log::Error(fmt::format("Failed in PlaybackManager.Load. Error: {}", reason));
}

/// The recorded frames of a take, on a timeline that starts at 0.
Timeline TimelineOf(const Recorder::Animation& take) {
    Timeline timeline;
    for (const auto& skeleton : take.Skeletons) {
        // A NaN has no place in an ordering, and an infinite time would spoil the differences
        // below.
        if (std::isfinite(skeleton->CaptureTimestamp)) timeline.push_back(KeyframeOf(skeleton));
    }
    if (const std::size_t lost = take.Skeletons.size() - timeline.size()) {
        Engine::Log::Error(fmt::format("{} frames of {} are skipped: their time is not finite.", lost, take.Name()));
    }
    SortByDeltaTime(timeline);
    // Only delta_time is rewritten, so front().time stays the fixed base: times 12.5, 12 and 13
    // are sorted to 12, 12.5 and 13 and get 0, 0.5 and 1. An empty timeline never reaches front().
    for (KeyframeCache& keyframe : timeline) keyframe.delta_time = keyframe.time - timeline.front().time;
    return timeline;
}

}  // namespace

void PlaybackManager::Describe(Engine::Members& members) {
    using Self = PlaybackManager;
    members.Field("AutoStart", &Self::AutoStart);
    members.Field("FileName", &Self::FileName);
    members.Field("speed", &Self::speed);
    members.Field("offset", &Self::offset);
    members.Field("log_keyframes", &Self::log_keyframes);
    members.Field("MaxKeyframePerUpdate", &Self::MaxKeyframePerUpdate);
    members.Field("ParseBinary", &Self::ParseBinary);
    members.Field("MinRange", &Self::MinRange);
    members.Field("MaxRange", &Self::MaxRange);
    members.Field("__is_looping", &Self::is_looping);
    members.Field("draw_frame_label", &Self::draw_frame_label);
    members.Field("LoadingText", &Self::LoadingText);
    members.Field("EstimateFrameCount", &Self::EstimateFrameCount);
    members.Field("ParsingThreads", &Self::ParsingThreads);
    members.Field("PreloadCache", &Self::PreloadCache);

    // Writing the state by name goes through the operations, which keep it consistent.
    members.Add<Self>("__is_playing", &Self::is_playing, [](Self& self, bool playing) {
        // Writing the value it already has does nothing, so true does not restart a running pass.
        if (playing != self.is_playing()) playing ? self.reset() : self.Halt();
    });
    members.Property("__is_paused", &Self::is_paused, &Self::SetPaused);
    members.Add<Self>("__time", &Self::time, [](Self& self, double t) {
        // While idle the write is dropped without the error line that seek would log.
        if (self.is_playing()) self.seek(t);
    });
    members.Property("__frame", &Self::frame);
    members.Property("__paused_time", &Self::paused_time);
    members.Property("__paused_frame", &Self::paused_frame);
    members.Property("__file_name", &Self::file_name);
    members.Property("__frame_count", &Self::FrameCount);
    members.Property("__duration", &Self::duration);
    members.Property("FrameCount", &Self::FrameCount);
    members.Property("IsAnimationLoaded", &Self::IsAnimationLoaded);
    members.Property("MinTime", &Self::MinTime);
    members.Property("MaxTime", &Self::MaxTime);
}

// _clock is the last member and so is destroyed first, while the OnReachedEnd that its callback
// raises still exists.
PlaybackManager::PlaybackManager() : _clock(ParseTasks, [this] { OnReachedEnd.Raise(); }) {}

void PlaybackManager::play(const std::string& file_name, bool loop) {
    if (is_playing()) {
        return Engine::Log::Error("Cannot playback while playing. Stop playback before calling start_playback.");
    }
    const std::optional<std::string_view> text = Engine::Application::FindTextResource(FileName);
    if (!text) return LogFailedLoad(fmt::format("There is no text resource named '{}'.", FileName));

    KeyframeParser::Streams streams;
    streams.push_back(std::make_unique<std::istringstream>(std::string(*text)));
    Load(std::move(streams));
    // Has to follow Load, which turns looping on. The name below is in time too, as FinishLoad
    // runs in a later Update.
    is_looping = loop;
    _fileName = file_name;
}

void PlaybackManager::play(const std::shared_ptr<const Recorder::Animation>& anim, bool loop) {
    if (!anim) throw std::invalid_argument("There is no take to play.");
    _currentAnimation = anim;
    Halt();
    is_looping = loop;
    _fileName = FileName = anim->Name();

    auto timeline = anim->PlaybackKeyeframes ? anim->PlaybackKeyeframes : std::make_shared<Timeline>(TimelineOf(*anim));
    if (timeline->empty()) throw std::out_of_range(fmt::format("The take '{}' has nothing to play.", anim->Name()));
    FinishLoad(std::move(timeline));
}

void PlaybackManager::Load(KeyframeParser::Streams fileStreams, std::stop_token cancellationToken,
                           KeyframeParser::OnProgress onProgress, KeyframeParser::Sources sources) {
    Halt();
    is_looping = true;
    const std::int64_t length = KeyframeParser::LengthOf(fileStreams);
    _loadCancellation = std::move(cancellationToken);
    _load.emplace(std::move(fileStreams), length, _loadCancellation, std::move(onProgress), std::move(sources));
}

bool PlaybackManager::stop() {
    if (is_playing()) {
        Halt();
    } else {
        Engine::Log::Error("Cannot stop playback. Playback is not running.");
    }
    return !is_playing();
}

bool PlaybackManager::Pause() {
    if (is_playing()) {
        _clock.SetPaused(true);
    } else {
        Engine::Log::Error("Cannot pause while not playing. Start playback before calling pause.");
    }
    return is_paused();
}

bool PlaybackManager::resume() {
    if (is_paused()) {
        ConfigureClock();
        // Taken before the clock runs on, so that paused_time and paused_frame keep telling where
        // the pause was.
        _pausedAt = _clock.Where();
        _clock.SetPaused(false);
    } else {
        Engine::Log::Error("Cannot resume while not paused. Pause playback before calling resume.");
    }
    return !is_paused();
}

double PlaybackManager::seek(double t) {
    if (!is_playing()) {
        Engine::Log::Error("Cannot seek while not playing. Start playback before calling seek.");
        return time();
    }
    ConfigureClock();
    return _clock.Seek(t).Time;
}

void PlaybackManager::reset() {
    ConfigureClock();
    if (is_playing()) {
        _clock.Rewind();
    } else if (IsAnimationLoaded()) {
        _clock.Start(_keyframes, _fileName);
    }
}

void PlaybackManager::Start() {
    if (AutoStart) play(FileName, true);
}

void PlaybackManager::Update() {
    if (_load && _load->IsDone()) CollectLoad();
    ConfigureClock();
    // SkeletonTask dereferences the consumer unconditionally, so no task may run before there is
    // one.
    if (SkeletonConsumer::Instance()) RunTasks();
}

void PlaybackManager::OnDestroy() { Halt(); }

void PlaybackManager::CollectLoad() {
    auto timeline = std::make_shared<Timeline>();
    try {
        *timeline = _load->Take();
        // The token may have fired after the parse was done but before this frame collects it.
        if (_loadCancellation.stop_requested()) throw KeyframeParser::Cancelled();
        if (timeline->empty()) throw std::runtime_error("The text holds no keyframes.");
    } catch (const KeyframeParser::Cancelled& cancellation) {
        Halt();
        return Engine::Log::Info(fmt::format("{}: {}", ClassName(), cancellation.what()));
    } catch (...) {
        Halt();
        return LogFailedLoad(Engine::MessageOf(std::current_exception()));
    }
    // Take works only once, so a load left here would be collected again by the next Update.
    _load.reset();
    FinishLoad(std::move(timeline));
}

// The order counts: MinTime and MaxTime read the new _keyframes, ConfigureClock passes on the
// range they give, and only then does the clock start. With the last keyframe at 12.5, MaxRange
// becomes 12.5 whatever it was before.
void PlaybackManager::FinishLoad(std::shared_ptr<Timeline> timeline) {
    _keyframes = std::move(timeline);
    MinRange = MinTime();
    MaxRange = MaxTime();
    ConfigureClock();
    _clock.Start(_keyframes, _fileName);
    OnClipLoaded.Raise();
}

void PlaybackManager::RunTasks() {
    auto tasks = _clock.TakeTasks();
    // With a limit of 16 and 20 tasks waiting, the four at the front go and the last 16 run.
    if (tasks.size() > MaxTasks()) {
        Engine::Log::Info(
            fmt::format("{}.PlaybackLoop(): Skipping keyframes because of backlog larger than {} requests", ClassName(),
                        MaxKeyframePerUpdate));
        while (tasks.size() > MaxTasks()) tasks.pop_front();
    }
    for (const auto& task : tasks) task->Execute();
}

void PlaybackManager::Halt() {
    _load.reset();
    _clock.Stop();
}

void PlaybackManager::ConfigureClock() {
    _clock.Configure({{speed, offset, MinRange, MaxRange, is_looping}, MaxTasks(), log_keyframes, ParseBinary});
}

// A negative limit counts as 0 and runs nothing; cast directly, -1 would become the greatest size
// and lift the limit.
std::size_t PlaybackManager::MaxTasks() const { return static_cast<std::size_t>(std::max(0, MaxKeyframePerUpdate)); }

void PlaybackManager::SetPaused(bool paused) {
    // An unchanged value is ignored, which spares resume's error line when false is written while
    // nothing is paused.
    if (paused != is_paused()) paused ? Pause() : resume();
}

}  // namespace Kivra::Stage::SDK::Playback
