#include "host/dispatch/job_queue.h"

namespace Kivra::Stage::SDK {

void JobQueue::Push(Job job) {
    std::scoped_lock lock(_mutex);
    if (_closed) return;
    _incoming.push_back(std::move(job));
    _size.fetch_add(1, std::memory_order_relaxed);
}

void JobQueue::Drain() {
    while (Job job = Take()) job();
}

void JobQueue::Close() {
    {
        std::scoped_lock lock(_mutex);
        _closed = true;
    }
    while (Take()) {
    }
}

void JobQueue::Open() {
    std::scoped_lock lock(_mutex);
    _closed = false;
}

Job JobQueue::Take() {
    if (_batch.empty()) {
        std::scoped_lock lock(_mutex);
        _batch.swap(_incoming);
    }
    if (_batch.empty()) return {};

    Job job = std::move(_batch.front());
    _batch.pop_front();
    _size.fetch_sub(1, std::memory_order_relaxed);
    return job;
}

}  // namespace Kivra::Stage::SDK
