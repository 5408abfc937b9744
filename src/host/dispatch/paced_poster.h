#pragma once

#include <cstddef>
#include <deque>
#include <stop_token>
#include <utility>

#include "host/dispatch/stage_thread.h"

namespace Kivra::Stage::SDK {

/// Posts the items of a stream that may lose none. A reader that gets far ahead of the main thread waits, which holds
/// its sender back; otherwise the backlog, and with it every frame's drain, would grow without end. One thread only.
class PacedPoster {
public:
    /// Seconds' worth at the rate of a camera, so an ordinary stall never reaches it.
    static constexpr std::size_t kMaxBacklog = 256;

    /// Posts `work` with StageThread::Invoke. A stop request ends the wait for room.
    template <class F>
    void Post(const std::stop_token& stop, F work) {
        while (!_pending.empty() && _pending.front().IsCompleted()) _pending.pop_front();
        if (_pending.size() >= kMaxBacklog) _pending.front().Wait(stop);
        _pending.push_back(StageThread::Invoke(std::move(work)));
    }

private:
    std::deque<Task<>> _pending;
};

}  // namespace Kivra::Stage::SDK
