#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "characters/playback/timeline/keyframe_parser.h"
#include "characters/playback/timeline/playback_clock.h"
#include "engine/core/event.h"
#include "host/scene/singleton.h"

namespace Kivra::Stage::SDK::Recorder {
class Animation;
}

namespace Kivra::Stage::SDK::Playback {

/// Plays a timeline into the skeleton and object consumers as if it were being tracked now. Times are seconds of
/// delta_time. Main thread only; a changed setting reaches the clock with the next update or operation.
///
/// It counts as playing from the start of a load. A load that fails, is cancelled or finds no keyframe says so in the
/// log and leaves it idle. Misuse of an operation writes an error line and changes nothing.
class PlaybackManager : public Singleton<PlaybackManager> {
public:
    static void Describe(Engine::Members& members);
    PlaybackManager();

    /// Plays FileName in a loop from the start.
    bool AutoStart = false;
    /// The name of a text resource.
    std::string FileName;
    /// Negative plays backwards, and 0 holds like a pause.
    double speed = 1;
    /// When negative, every pass starts by seeking there.
    double offset = 0;
    bool log_keyframes = false;
    /// The most tasks that run in one frame. Older ones are dropped, so a slow frame skips instead of falling behind.
    int MaxKeyframePerUpdate = 16;
    /// Takes payloads as binary, which yields no tasks.
    bool ParseBinary = false;
    /// What is played of the timeline. Every load sets them to all of it.
    double MinRange = 0;
    double MaxRange = 0;
    bool is_looping = false;

    // Kept for the user interfaces that show a playback; nothing here reads them.
    bool draw_frame_label = false;
    Engine::Ref<Engine::Component> LoadingText;
    int EstimateFrameCount = 100;
    int ParsingThreads = 4;
    bool PreloadCache = false;

    /// After the clock has been started on a new timeline.
    Engine::Event<> OnClipLoaded;
    /// At the end of every pass, on the clock's thread.
    Engine::Event<> OnReachedEnd;

    /// Plays the text resource FileName; `file_name` is what the log calls it. Refused while playing.
    void play(const std::string& file_name, bool loop);
    /// Plays a take instead of whatever is playing. Throws std::out_of_range for one with nothing in it.
    void play(const std::shared_ptr<const Recorder::Animation>& anim, bool loop);
    /// Plays keyframe texts together and in a loop, instead of whatever is playing. They are read on other threads.
    void Load(KeyframeParser::Streams fileStreams, std::stop_token cancellationToken = {},
              KeyframeParser::OnProgress onProgress = {}, KeyframeParser::Sources sources = {});

    /// Nothing of the playback reaches the scene afterwards. True when idle.
    bool stop();
    /// Whoever is in the scene stays there. True when paused.
    bool Pause();
    /// True when not paused.
    bool resume();
    /// Goes to the last keyframe before `t`, and returns the new time. Past the last keyframe, the pass ends.
    double seek(double t);
    /// Starts a new pass over the loaded timeline, also after its playback has ended.
    void reset();

    bool is_playing() const { return _load || _clock.IsRunning(); }
    bool is_paused() const { return _clock.IsPaused(); }
    double time() const { return _clock.Where().Time; }
    /// The keyframe played last; -1 before the first.
    int frame() const { return _clock.Where().Frame; }
    // While paused, the position does not move.
    double paused_time() const { return is_paused() ? time() : _pausedAt.Time; }
    int paused_frame() const { return is_paused() ? frame() : _pausedAt.Frame; }
    const std::string& file_name() const { return _fileName; }

    /// The loaded timeline; its Tasks belong to the clock.
    const Timeline& keyframes() const { return *_keyframes; }
    int FrameCount() const { return static_cast<int>(_keyframes->size()); }
    bool IsAnimationLoaded() const { return !_keyframes->empty(); }
    double MinTime() const { return IsAnimationLoaded() ? _keyframes->front().delta_time : 0; }
    double MaxTime() const { return IsAnimationLoaded() ? _keyframes->back().delta_time : 0; }
    double duration() const { return MaxTime() - MinTime(); }
    /// The take played last.
    const std::shared_ptr<const Recorder::Animation>& CurrentAnimation() const { return _currentAnimation; }

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CollectLoad();
    void FinishLoad(std::shared_ptr<Timeline> timeline);
    void RunTasks();
    void Halt();
    void ConfigureClock();
    std::size_t MaxTasks() const;
    void SetPaused(bool paused);

    std::string _fileName;
    std::shared_ptr<Timeline> _keyframes = std::make_shared<Timeline>();
    std::shared_ptr<const Recorder::Animation> _currentAnimation;
    PlaybackClock::Position _pausedAt{0, 0};
    std::optional<KeyframeParser::ParseAsync> _load;
    std::stop_token _loadCancellation;
    PlaybackClock _clock;
};

}  // namespace Kivra::Stage::SDK::Playback
