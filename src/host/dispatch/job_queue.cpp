#include "host/dispatch/job_queue.h"

#include <chrono>

namespace Kivra::Stage::SDK {
namespace {

/// About a third of a frame. Without a limit, producers that keep pace with the consumer would hold it for ever.
constexpr std::chrono::milliseconds kBriefDrain(4);

}  // namespace

void JobQueue::Push(Job job) {
    std::scoped_lock lock(_mutex);
    if (_closed) return;
    _incoming.push_back(std::move(job));
    _size.fetch_add(1, std::memory_order_relaxed);
}

void JobQueue::Drain() {
    for (std::size_t waiting = Size(); waiting > 0; --waiting) {
        Job job = Take();
        if (!job) return;
        job();
    }
    DrainBriefly();
}

void JobQueue::DrainBriefly() {
    const auto deadline = std::chrono::steady_clock::now() + kBriefDrain;
    while (Job job = Take()) {
        job();
        if (std::chrono::steady_clock::now() >= deadline) return;
    }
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
