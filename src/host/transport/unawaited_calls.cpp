#include "host/transport/unawaited_calls.h"

namespace Kivra {

UnawaitedCalls::UnawaitedCalls(std::size_t limit) : _limit(limit), _thread([this] { RunContinuations(_queue); }) {}

UnawaitedCalls::~UnawaitedCalls() {
    std::unique_lock lock(_mutex);
    for (Call& call : _open) call.Context.TryCancel();
    // A cancelled stream still has to queue its last operation, which a queue that is shut down refuses.
    _released.wait(lock, [this] { return _open.empty(); });
    _queue.Shutdown();
}

void UnawaitedCalls::Release(CallHandle call) {
    const std::scoped_lock lock(_mutex);
    _open.erase(call);
    _released.notify_all();
}

}  // namespace Kivra
