#pragma once

#include <chrono>
#include <stop_token>

namespace Kivra::Stage::SDK {

/// Sleeps for `duration`, but wakes on a stop request. False when a stop has been requested.
bool SleepFor(const std::stop_token& stop, std::chrono::nanoseconds duration);

}  // namespace Kivra::Stage::SDK
