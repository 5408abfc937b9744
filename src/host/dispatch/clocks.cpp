#include "host/dispatch/clocks.h"

#include <atomic>
#include <ctime>

namespace Kivra::Stage::SDK {
namespace {

using namespace std::chrono;

std::atomic<double> pyTimeOffset = 0;

/// UTC that never jumps.
nanoseconds SinceEpoch() {
    static const nanoseconds steadyEpoch =
        system_clock::now().time_since_epoch() - steady_clock::now().time_since_epoch();
    return steadyEpoch + steady_clock::now().time_since_epoch();
}

seconds LocalZoneOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return seconds(local.tm_gmtoff);
}

}  // namespace

double PyTime::Time() { return duration<double>(SinceEpoch()).count() + Offset(); }
double PyTime::Offset() { return pyTimeOffset; }
void PyTime::SetOffset(double seconds) { pyTimeOffset = seconds; }

local_time<nanoseconds> HighSpeedTime::Now() {
    static const seconds zone = LocalZoneOffset();
    return local_time<nanoseconds>(SinceEpoch() + zone);
}

}  // namespace Kivra::Stage::SDK
