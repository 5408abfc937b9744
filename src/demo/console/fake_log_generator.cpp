/*
 * Feeds the log from two sources that Start sets going: a routine that draws a type for each line,
 * and a thread that repeats one line until it is stopped.
 */
#include "demo/console/fake_log_generator.h"

#include <unistd.h>

#include <chrono>

#include "demo/common/core/component_logging.h"
#include "engine/core/random.h"
#include "host/dispatch/sleep.h"

namespace Kivra::Tavro::Editing {

using namespace Engine;

LogType FakeLogGenerator::GenerateLogType() {
    const int draw = Random::Below(0, 1000);
    // The bounds are cumulative: a draw of 700 is a Warning, 850 already an Error.
    return draw < 650 ? LogType::Log : (draw < 850 ? LogType::Warning : LogType::Error);
}

void FakeLogGenerator::Start() {
    StartRoutine(WriteLines());
    // Assigning an empty jthread in OnDestroy requests a stop and joins this one.
    _thread = std::jthread([](const std::stop_token& stop) {
        // Asked for inside the thread, so that the id is its own.
        const std::string text = Common::Compose("THREAD_ID={0}", gettid());
        while (Stage::SDK::SleepFor(stop, std::chrono::milliseconds(Random::Below(100, 1000)))) Log::Info(text);
    });
}

Routine FakeLogGenerator::WriteLines() {
    for (;;) {
        co_await Seconds{0.25f};
        Common::LogAt(GenerateLogType(), *this, Random::Guid());
    }
}

}  // namespace Kivra::Tavro::Editing
