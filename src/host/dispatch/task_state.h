#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stop_token>
#include <vector>

#include "host/dispatch/job.h"

namespace Kivra::Stage::SDK::Detail {

/// What a Task and its TaskSource share, apart from the result.
class TaskState {
public:
    /// True for the first caller only, who must then store the result and call Publish.
    bool Claim() { return !_claimed.exchange(true); }
    /// Ends the task, with a failure or with none, and runs the continuations on this thread.
    void Publish(std::exception_ptr failure);

    bool IsCompleted() const { return _completed.load(std::memory_order_acquire); }
    std::exception_ptr Failure() const { return IsCompleted() ? _failure : nullptr; }

    void Wait();
    bool Wait(const std::stop_token& stop);
    bool WaitFor(std::chrono::nanoseconds timeout);
    void OnCompleted(Job continuation);

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::atomic<bool> _claimed = false;
    std::atomic<bool> _completed = false;
    std::exception_ptr _failure;
    std::vector<Job> _continuations;
};

}  // namespace Kivra::Stage::SDK::Detail
