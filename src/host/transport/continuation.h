#pragma once

#include <grpcpp/completion_queue.h>

#include <functional>
#include <memory>
#include <utility>

namespace Kivra {

/// What follows an operation on a completion queue; told whether the operation succeeded.
using Continuation = std::function<void(bool ok)>;

/// The tag for an operation. It owns the continuation, and so whatever that captures, until it has run.
inline void* Then(Continuation continuation) { return new Continuation(std::move(continuation)); }

/// Runs the continuations of a queue, one at a time, until the queue is shut down and empty.
inline void RunContinuations(grpc::CompletionQueue& queue) {
    void* tag = nullptr;
    bool ok = false;
    while (queue.Next(&tag, &ok)) {
        const std::unique_ptr<Continuation> continuation(static_cast<Continuation*>(tag));
        (*continuation)(ok);
    }
}

}  // namespace Kivra
