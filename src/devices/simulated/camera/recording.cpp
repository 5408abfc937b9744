/*
 * Films the test picture into one MP4 file on the thread that Start launches. That thread waits
 * out the delay, writes frames by the steady clock until a stop or the last frame, and completes
 * the file itself. Finish ends the thread, and completes the file only if the thread never ran.
 */
#include "devices/simulated/camera/recording.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "devices/simulated/camera/simulated_camera.h"
#include "engine/core/log.h"

namespace Kivra::Devices {

using std::chrono::duration_cast;

Recording::Recording(std::filesystem::path path, const Engine::CameraMode& mode, int bitRate, Seconds maxDuration)
    : _path(std::move(path)), _mode(mode), _maxDuration(maxDuration), _writer(_path, mode, bitRate) {}

void Recording::Start(Seconds delay) {
    if (_thread.joinable() || _isFinished) return;
    // As good as never, and well within the clock's range.
    constexpr Seconds kLongestDelay = std::chrono::years(1);
    const Seconds wait = delay.count() > 0 ? std::min(delay, kLongestDelay) : Seconds(0);
    _thread = std::jthread([this, start = Clock::now() + duration_cast<Clock::duration>(wait)](std::stop_token stop) {
        if (SleepUntil(start, stop)) Engine::RunGuarded([&] { Film(start, stop); });
        Complete();
    });
}

void Recording::Finish() {
    // Assigning an empty jthread requests a stop and joins the old thread, so `_isFinished` is
    // settled when the next line reads it.
    _thread = {};
    if (!_isFinished) Complete();
}

void Recording::Film(Clock::time_point start, const std::stop_token& stop) {
    const double rate = _mode.FrameRate;
    // Two seconds at 30 frames a second are 60 frames, the last being 59. Even a duration of zero
    // leaves frame 0.
    const std::int64_t last = std::max<std::int64_t>(std::llround(_maxDuration.count() * rate), 1) - 1;
    Engine::Image picture(_mode.Width, _mode.Height);
    const auto write = [&](std::int64_t index) {
        DrawTestPicture(picture, index / rate);
        _writer.Write(picture, index);
    };

    _isRolling = true;
    write(0);
    bool isStopped = false;
    for (std::int64_t written = 0; written < last && !isStopped;) {
        isStopped = !SleepUntil(start + duration_cast<Clock::duration>(Seconds((written + 1) / rate)), stop);
        // Also after a stop, so that the video lasts until then.
        const auto due = std::min(static_cast<std::int64_t>(Seconds(Clock::now() - start).count() * rate), last);
        // Frames missed meanwhile are skipped: if frame 10 was the last written and 0.5 s have
        // passed at 30 a second, 15 comes next.
        if (due > written) write(written = due);
    }
}

void Recording::Complete() {
    Engine::RunGuarded([&] { _writer.Finish(); });
    // Set before `_isRolling` is cleared, and after a failed Finish too, so a take that has begun
    // rolling never appears to be neither rolling nor finished.
    _isFinished = true;
    _isRolling = false;
}

}  // namespace Kivra::Devices
