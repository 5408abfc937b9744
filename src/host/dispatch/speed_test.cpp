#include "host/dispatch/speed_test.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"

namespace Kivra::Stage::SDK {

void SpeedTest::Lap(const std::string& key) {
    const auto now = std::chrono::steady_clock::now();
    auto lap = std::ranges::find(_laps, key, &Entry::first);
    if (lap == _laps.end()) lap = _laps.insert(lap, {key, {}});
    lap->second = std::chrono::floor<std::chrono::milliseconds>(now - std::exchange(_lapStart, now));
}

void SpeedTest::Print() const {
    std::vector<std::string> entries;
    entries.reserve(_laps.size());
    for (const auto& [key, time] : _laps)
        entries.push_back(fmt::format("{}: {}.00", key, fmt::group_digits(time.count())));
    Engine::Log::Info(fmt::format("{}", fmt::join(entries, ", ")));
}

}  // namespace Kivra::Stage::SDK
