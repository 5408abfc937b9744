/*
 * Hands each pose to a worker thread, so that the caller does not wait for the disk. Append queues
 * a copy of its arguments, and Write opens the file, adds one line and closes it again. Only Write
 * touches _failingFiles, which therefore needs no lock.
 */
#include "characters/tracker/track_log.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Kivra::Stage::SDK::Tracker {
namespace {

/// Leaves room for the date within the 255 bytes that a file's name may have.
constexpr std::size_t kMaxNameBytes = 200;

// Taking the byte as unsigned keeps UTF-8 letters: as signed values, bytes from 128 up would be
// negative and count as control characters.
bool IsUnfitForFileName(unsigned char c) { return c < ' ' || c == '/' || c == '\\' || c == ':'; }

}  // namespace

TrackLog::~TrackLog() {
    // The empty job comes after all the queued lines, so waiting for it waits for them. The jobs
    // hold a bare this.
    _worker.Post([] {}).Wait();
}

std::filesystem::path TrackLog::FileOf(const std::filesystem::path& folder, std::string deviceName,
                                       const std::tm& start) {
    deviceName.resize(std::min(deviceName.size(), kMaxNameBytes));
    // One byte replaces one byte, so the length stays within the limit: "Left/Hand" becomes
    // "Left_Hand".
    std::ranges::replace_if(deviceName, IsUnfitForFileName, '_');
    return folder / fmt::format("{}_{:%Y-%m_%d-%H-%M}.txt", deviceName, start);
}

void TrackLog::Append(std::filesystem::path file, double seconds, const Engine::Pose& pose) {
    _worker.Post([this, file = std::move(file), seconds, pose] { Write(file, seconds, pose); });
}

void TrackLog::Write(const std::filesystem::path& file, double seconds, const Engine::Pose& pose) {
    using Engine::ToText;
    const Engine::Vec3& at = pose.Position;
    const Engine::Vec3 angles = Engine::ToEuler(pose.Rotation);
    std::ofstream stream(file, std::ios::app);
    stream << fmt::format("{},{},{},{},{},{},{}\n", ToText(static_cast<float>(seconds)), ToText(at.x), ToText(at.y),
                          ToText(at.z), ToText(angles.x), ToText(angles.y), ToText(angles.z))
           << std::flush;
    if (stream) {
        _failingFiles.erase(file);
    } else if (const int error = errno; _failingFiles.insert(file).second) {
        Engine::Log::Error(fmt::format("Failed in XRHeadsetTracker.Update. Error: Cannot append to '{}': {}",
                                       file.string(), std::generic_category().message(error)));
    }
}

}  // namespace Kivra::Stage::SDK::Tracker
