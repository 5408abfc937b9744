#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "characters/playback/timeline/playhead.h"

namespace Kivra::Stage::SDK::Playback {

/// Moves a playhead in real time on a thread of its own, and queues the tasks of the keyframes that come due. The
/// thread sleeps until the next one does, and for good while nothing plays.
///
/// Any thread may call, the callbacks too. A call takes effect before it returns and never waits for a scan: nothing
/// from before a seek, a rewind or a stop is queued after it.
class PlaybackClock {
public:
    struct Settings {
        Playhead::Settings Pace;
        /// Older tasks than this many are dropped whenever a keyframe comes due.
        std::size_t MaxQueued = 16;
        bool LogKeyframes = false;
        bool ParseBinary = false;

        bool operator==(const Settings&) const = default;
    };

    struct Position {
        double Time = 0;
        int Frame = -1;
    };

    /// Gives a keyframe its Tasks. When it throws, the failure is logged once and the keyframe does nothing.
    using Scanner = std::function<void(KeyframeCache& keyframe, bool parseBinary)>;

    /// Both are called on the clock's thread. `onReachedEnd` comes before a pass that does not loop counts as over.
    PlaybackClock(Scanner scan, std::function<void()> onReachedEnd);

    void Configure(const Settings& settings);
    /// Replaces whatever was playing. The timeline is not empty, and `name` is for the log.
    void Start(std::shared_ptr<Timeline> timeline, std::string name);
    /// Also drops the queued tasks and ends a pause.
    void Stop();
    /// May come before Start.
    void SetPaused(bool paused);
    // These two drop the queued tasks, and do nothing more unless it is running.
    void Rewind();
    Position Seek(double time);

    bool IsRunning() const;
    bool IsPaused() const;
    /// Stays readable after the end.
    Position Where() const;

    /// Empties the queue. Oldest first.
    std::deque<std::shared_ptr<const KeyframeTask>> TakeTasks();

private:
    using Clock = std::chrono::steady_clock;
    using Lock = std::unique_lock<std::mutex>;

    void Run(const std::stop_token& stop);
    void Play(int frame, Lock& lock);
    void Scan(KeyframeCache& keyframe, const Settings& settings) const;
    void EndPass(bool isLast, Lock& lock);
    void CatchUp();
    void Jump();
    void Wake();
    Position PositionOfPlayhead() const;

    const Scanner _scan;
    const std::function<void()> _onReachedEnd;

    mutable std::mutex _mutex;
    std::condition_variable_any _changed;
    bool _isChanged = false;
    Settings _settings;
    std::shared_ptr<Timeline> _timeline;
    std::string _name;
    std::optional<Playhead> _playhead;
    Clock::time_point _caughtUpAt;
    bool _isRunning = false;
    bool _isPaused = false;
    /// Tells the thread, when it has the lock again, that what it was doing is out of date.
    std::uint64_t _jumpCount = 0;
    std::deque<std::shared_ptr<const KeyframeTask>> _keyframeTasks;

    std::jthread _thread;
};

}  // namespace Kivra::Stage::SDK::Playback
