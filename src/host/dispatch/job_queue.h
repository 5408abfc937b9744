#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>

#include "host/dispatch/job.h"

namespace Kivra::Stage::SDK {

/// Jobs from any number of threads for one consumer, first in, first out across all of them. A producer holds the
/// lock only to push, and the consumer only to swap a whole batch out.
class JobQueue {
public:
    /// A closed queue destroys the job unrun.
    void Push(Job job);

    /// Runs every job that is waiting, and then those that have come meanwhile, as DrainBriefly does. A job may drain
    /// the queue itself; the order holds. Consumer only.
    void Drain();

    /// Runs jobs until the queue is found empty or a few milliseconds have passed, but at least one. Consumer only.
    void DrainBriefly();

    /// Destroys the waiting jobs unrun and refuses new ones until Open. Consumer only.
    void Close();
    void Open();

    /// Jobs pushed and not yet started.
    std::size_t Size() const { return _size.load(std::memory_order_relaxed); }

private:
    Job Take();

    std::mutex _mutex;
    std::deque<Job> _incoming;
    bool _closed = false;
    std::deque<Job> _batch;
    std::atomic<std::size_t> _size = 0;
};

}  // namespace Kivra::Stage::SDK
