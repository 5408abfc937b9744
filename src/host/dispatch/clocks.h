#pragma once

#include <chrono>

/// The device clock that remote controllers read and shift, so that several devices can agree on a moment. Any thread.
namespace Kivra::Stage::SDK::PyTime {

/// Seconds since 1970-01-01 UTC, plus the offset. The system clock is read once, so setting it later changes nothing.
double Time();

/// Seconds added to every reading.
double Offset();
void SetOffset(double seconds);

}  // namespace Kivra::Stage::SDK::PyTime

namespace Kivra::Stage::SDK::HighSpeedTime {

/// The local date and time, read once and carried forward by the monotonic clock. Any thread.
std::chrono::local_time<std::chrono::nanoseconds> Now();

}  // namespace Kivra::Stage::SDK::HighSpeedTime
