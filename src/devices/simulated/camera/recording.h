#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stop_token>
#include <thread>

#include "devices/simulated/camera/mp4_writer.h"

namespace Kivra::Devices {

/// One take of the test picture, filmed on a thread of its own. The video runs by the clock: on a machine that cannot
/// keep up it has fewer frames, not a shorter time.
///
/// Start and Finish are for one thread at a time; any may call the rest.
class Recording {
public:
    using Seconds = std::chrono::duration<double>;

    /// Creates the file, or throws.
    Recording(std::filesystem::path path, const Engine::CameraMode& mode, int bitRate, Seconds maxDuration);
    ~Recording() { Finish(); }

    const std::filesystem::path& Path() const { return _path; }
    /// The delay has passed and the file is not complete yet.
    bool IsRolling() const { return _isRolling; }
    /// By Finish, the longest duration, or a failure, which is logged.
    bool IsFinished() const { return _isFinished; }

    /// Begins after `delay`; at once when that is negative or no number. Only the first call counts.
    void Start(Seconds delay);
    /// Returns when the file is complete.
    void Finish();

private:
    using Clock = std::chrono::steady_clock;

    void Film(Clock::time_point start, const std::stop_token& stop);
    void Complete();

    const std::filesystem::path _path;
    const Engine::CameraMode _mode;
    const Seconds _maxDuration;
    Mp4Writer _writer;
    std::atomic<bool> _isRolling = false;
    std::atomic<bool> _isFinished = false;
    std::jthread _thread;
};

}  // namespace Kivra::Devices
