#include "host/dispatch/worker.h"

namespace Kivra::Stage::SDK {

Worker::Worker()
    : _thread([this](const std::stop_token& stop) {
          while (Job job = Next(stop)) job();
      }) {}

Worker::~Worker() {
    _thread.request_stop();
    _thread.join();
    // Abandoning a job runs its continuations, which may post again.
    while (!_jobs.empty()) std::exchange(_jobs, {}).clear();
}

void Worker::Enqueue(Job job) {
    std::scoped_lock lock(_mutex);
    _jobs.push_back(std::move(job));
    _posted.notify_one();
}

Job Worker::Next(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    _posted.wait(lock, stop, [&] { return !_jobs.empty(); });
    if (stop.stop_requested()) return {};

    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    return job;
}

}  // namespace Kivra::Stage::SDK
