#include "host/dispatch/stage_thread_impl.h"

#include <iostream>

#include "host/dispatch/sleep.h"

namespace Kivra::Stage::SDK {
namespace {

constexpr std::chrono::milliseconds kPause(16);

}  // namespace

StageThreadImpl::StageThreadImpl() {
    TaskSource<> handOver;
    const Task<> handedOver = handOver.GetTask();
    _thread = std::jthread([this, handOver = std::move(handOver)](const std::stop_token& stop) mutable {
        BecomeMainThread();
        handOver.SetResult();
        Loop(stop);
    });
    // Until then the constructing thread is the main thread, and would run its own posts beside the loop.
    handedOver.Wait();
}

void StageThreadImpl::Loop(const std::stop_token& stop) {
    try {
        do {
            DrainFixedStep();
            DrainLate();
            DrainFrame();
        } while (SleepFor(stop, kPause));
    } catch (const std::exception& failure) {
        std::cout << "Failed in stage thread implementation. Error: " << failure.what() << std::endl;
    }
}

}  // namespace Kivra::Stage::SDK
