#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

#include "host/dispatch/task.h"

namespace Kivra::Stage::SDK {

/// One owned thread that runs posted work in order, for what must not hold up the main thread. Declare it after the
/// members that its work uses: its destructor waits for the work under way and abandons the rest.
class Worker {
public:
    Worker();
    ~Worker();

    /// Any thread may post. The work never runs inline.
    template <class F>
    Task<ResultOf<F>> Post(F work) {
        auto [job, task] = Package(std::move(work));
        Enqueue(std::move(job));
        return task;
    }

    /// Stopped when the destructor begins; long work should watch it.
    std::stop_token StopToken() const { return _thread.get_stop_token(); }

private:
    void Enqueue(Job job);
    Job Next(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _posted;
    std::deque<Job> _jobs;
    std::jthread _thread;
};

}  // namespace Kivra::Stage::SDK
