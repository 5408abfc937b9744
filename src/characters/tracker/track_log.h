#pragma once

#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "engine/math/math.h"
#include "host/dispatch/worker.h"

namespace Kivra::Stage::SDK::Tracker {

/// Appends poses to text files, on a thread of its own. A line is "seconds,x,y,z,x,y,z": the position, then the Euler
/// angles. A file that cannot be written is reported once and tried again with every line. Destruction waits until all
/// lines are written.
class TrackLog {
public:
    ~TrackLog();

    /// Such as "Left_2024-03_07-09-05.txt", directly in `folder` whatever name the device has given itself.
    static std::filesystem::path FileOf(const std::filesystem::path& folder, std::string deviceName,
                                        const std::tm& start);

    void Append(std::filesystem::path file, double seconds, const Engine::Pose& pose);

private:
    void Write(const std::filesystem::path& file, double seconds, const Engine::Pose& pose);

    /// The worker's alone.
    std::set<std::filesystem::path> _failingFiles;
    Worker _worker;
};

}  // namespace Kivra::Stage::SDK::Tracker
