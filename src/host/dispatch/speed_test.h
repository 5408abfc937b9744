#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace Kivra::Stage::SDK {

/// A lap timer for measuring by hand. It runs from its construction. One thread at a time.
class SpeedTest {
public:
    /// Stores the whole milliseconds since the previous lap. A key that is used again keeps its place.
    void Lap(const std::string& key);
    /// Writes the laps to the engine's log as one line.
    void Print() const;
    /// Forgets the laps; the current one runs on.
    void Clear() { _laps.clear(); }

private:
    using Entry = std::pair<std::string, std::chrono::milliseconds>;

    std::chrono::steady_clock::time_point _lapStart = std::chrono::steady_clock::now();
    std::vector<Entry> _laps;
};

}  // namespace Kivra::Stage::SDK
