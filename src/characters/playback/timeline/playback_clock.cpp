/*
 * Moves a playhead with steady_clock time on one worker thread and queues the tasks of the
 * keyframes it plays until a caller takes them. The worker repeats three things: bring the
 * playhead up to the present, ask it for the next step, then sleep, play or end a pass. Public
 * calls change the shared state under the same mutex and wake the worker when that matters. The
 * worker gives up the mutex for scans and for the end callback, and compares the jump count
 * afterwards to learn whether its work is out of date.
 */
#include "characters/playback/timeline/playback_clock.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/log.h"

namespace Kivra::Stage::SDK::Playback {

namespace Log = Engine::Log;

PlaybackClock::PlaybackClock(Scanner scan, std::function<void()> onReachedEnd)
    : _scan(std::move(scan)), _onReachedEnd(std::move(onReachedEnd)) {}

void PlaybackClock::Configure(const Settings& settings) {
    const Lock lock(_mutex);
    if (settings == _settings) return;
    _settings = settings;
    if (!_isRunning) return;
    // Time that has already passed must count at the old speed: half a second at speed 1, then a
    // change to 2, adds 0.5 and not 1.
    CatchUp();
    _playhead->Configure(settings.Pace);
    Wake();
}

void PlaybackClock::Start(std::shared_ptr<Timeline> timeline, std::string name) {
    Log::Info("Starting playback loop on file: " + name);
    const Lock lock(_mutex);
    _timeline = std::move(timeline);
    _name = std::move(name);
    _playhead.emplace(_timeline, _settings.Pace).SetPaused(_isPaused);
    // Without this, the first CatchUp would also count the time from before this start.
    _caughtUpAt = Clock::now();
    _isRunning = true;
    Jump();
    // The thread is made by the first Start only. Later ones find it asleep or at work, and Jump
    // has woken it.
    if (!_thread.joinable()) _thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void PlaybackClock::Stop() {
    const Lock lock(_mutex);
    if (_isRunning) _playhead->Rewind();
    _isRunning = _isPaused = false;
    Jump();
}

void PlaybackClock::SetPaused(bool paused) {
    const Lock lock(_mutex);
    _isPaused = paused;
    if (!_isRunning) return;
    CatchUp();
    _playhead->SetPaused(paused);
    Wake();
}

void PlaybackClock::Rewind() {
    const Lock lock(_mutex);
    if (_isRunning) {
        CatchUp();
        _playhead->Rewind();
    }
    Jump();
}

PlaybackClock::Position PlaybackClock::Seek(double time) {
    const Lock lock(_mutex);
    if (_isRunning) {
        CatchUp();
        _playhead->Seek(time);
    }
    Jump();
    // Read under the same lock as the seek, so the worker cannot play a frame in between.
    return PositionOfPlayhead();
}

bool PlaybackClock::IsRunning() const {
    const Lock lock(_mutex);
    return _isRunning;
}

bool PlaybackClock::IsPaused() const {
    const Lock lock(_mutex);
    return _isPaused;
}

PlaybackClock::Position PlaybackClock::Where() const {
    const Lock lock(_mutex);
    return PositionOfPlayhead();
}

std::deque<std::shared_ptr<const KeyframeTask>> PlaybackClock::TakeTasks() {
    const Lock lock(_mutex);
    return std::exchange(_keyframeTasks, {});
}

void PlaybackClock::Run(const std::stop_token& stop) {
    using Kind = Playhead::Step::Kind;
    Lock lock(_mutex);
    // A stop request ends the wait with the value of the condition, which is true during playback,
    // so the request has to be tested as well.
    while (_changed.wait(lock, stop, [this] { return _isRunning; }) && !stop.stop_requested()) {
        CatchUp();
        const Playhead::Step step = _playhead->Next();
        if (step.What == Kind::Wait) {
            // The lock has been held since CatchUp, so the step already reflects every earlier
            // change, and only later ones may cut the sleep short.
            _isChanged = false;
            _changed.wait_for(lock, stop, std::chrono::duration<double>(step.Seconds), [this] { return _isChanged; });
        } else if (step.What == Kind::Play) {
            Play(step.Frame, lock);
        } else {
            EndPass(step.What == Kind::Complete, lock);
        }
    }
}

void PlaybackClock::Play(int frame, Lock& lock) {
    // These copies outlast the unlocked scan: should Start replace the timeline meanwhile, the
    // keyframe stays alive.
    const std::shared_ptr<Timeline> timeline = _timeline;
    const Settings settings = _settings;
    const std::uint64_t jumpCount = _jumpCount;
    KeyframeCache& keyframe = (*timeline)[frame];
    // Otherwise the lock is kept, so that no frame takes half the round of a pause and shows a twitch.
    if (!keyframe.Tasks || settings.LogKeyframes) {
        lock.unlock();
        Scan(keyframe, settings);
        lock.lock();
    }
    // A jump during the scan has emptied the queue, and these tasks belong to the time before it.
    if (jumpCount != _jumpCount || !keyframe.Tasks) return;

    while (_keyframeTasks.size() > settings.MaxQueued) _keyframeTasks.pop_front();
    // Trimming came first, so the queue may exceed the limit by one keyframe's tasks: with a limit
    // of 16, three new ones can make 19.
    _keyframeTasks.insert(_keyframeTasks.end(), keyframe.Tasks->begin(), keyframe.Tasks->end());
}

void PlaybackClock::Scan(KeyframeCache& keyframe, const Settings& settings) const {
    if (settings.LogKeyframes) Log::Info("JSON: " + keyframe.json);
    try {
        _scan(keyframe, settings.ParseBinary);
    } catch (const std::exception& failure) {
        // An empty list marks the keyframe as scanned, so a loop or a pause does not try it again
        // unless keyframes are logged.
        keyframe.Tasks.emplace();
        Log::Error(fmt::format("Failed in PlaybackManager.PlaybackLoop. Error: The keyframe at {} s is skipped: {}.",
                               keyframe.delta_time, failure.what()));
    }
}

void PlaybackClock::EndPass(bool isLast, Lock& lock) {
    const std::string name = _name;
    const std::uint64_t jumpCount = _jumpCount;
    // The callback may call the clock, which would deadlock on a mutex still held here.
    lock.unlock();
    Engine::RunGuarded(_onReachedEnd);
    if (isLast) Log::Info("Playback completed on file: " + name);
    lock.lock();
    // A Start or Seek during the callback has counted a jump, and then playback goes on.
    if (isLast && jumpCount == _jumpCount) _isRunning = _isPaused = false;
}

void PlaybackClock::CatchUp() {
    const Clock::time_point now = Clock::now();
    _playhead->Advance(std::chrono::duration<double>(now - std::exchange(_caughtUpAt, now)).count());
}

void PlaybackClock::Jump() {
    ++_jumpCount;
    _keyframeTasks.clear();
    Wake();
}

void PlaybackClock::Wake() {
    _isChanged = true;
    _changed.notify_one();
}

PlaybackClock::Position PlaybackClock::PositionOfPlayhead() const {
    return _playhead ? Position{_playhead->Time(), _playhead->Frame()} : Position{};
}

}  // namespace Kivra::Stage::SDK::Playback
