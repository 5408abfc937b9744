#include "host/dispatch/task_state.h"

namespace Kivra::Stage::SDK::Detail {

void TaskState::Publish(std::exception_ptr failure) {
    std::vector<Job> continuations;
    {
        std::scoped_lock lock(_mutex);
        _failure = std::move(failure);
        _completed.store(true, std::memory_order_release);
        continuations.swap(_continuations);
    }
    _changed.notify_all();
    for (Job& continuation : continuations) continuation();
}

void TaskState::Wait() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return IsCompleted(); });
}

bool TaskState::Wait(const std::stop_token& stop) {
    std::stop_callback wake(stop, [this] {
        std::scoped_lock lock(_mutex);
        _changed.notify_all();
    });
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return IsCompleted() || stop.stop_requested(); });
    return IsCompleted();
}

bool TaskState::WaitFor(std::chrono::nanoseconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [&] { return IsCompleted(); });
}

void TaskState::OnCompleted(Job continuation) {
    {
        std::scoped_lock lock(_mutex);
        if (!IsCompleted()) {
            _continuations.push_back(std::move(continuation));
            return;
        }
    }
    continuation();
}

}  // namespace Kivra::Stage::SDK::Detail
