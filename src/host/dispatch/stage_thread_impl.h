#pragma once

#include <thread>

#include "host/dispatch/stage_thread.h"

namespace Kivra::Stage::SDK {

/// The dispatcher of a host that runs without the engine: a thread of its own plays the main thread and drains every
/// 16 ms. It logs to the console. Do not destroy it from posted work.
class StageThreadImpl final : public StageThread {
public:
    StageThreadImpl();

private:
    void Loop(const std::stop_token& stop);

    std::jthread _thread;
};

}  // namespace Kivra::Stage::SDK
