#include "host/dispatch/sleep.h"

#include <condition_variable>
#include <mutex>

namespace Kivra::Stage::SDK {

bool SleepFor(const std::stop_token& stop, std::chrono::nanoseconds duration) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

}  // namespace Kivra::Stage::SDK
