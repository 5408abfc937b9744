#pragma once

#include <grpcpp/server_context.h>
#include <grpcpp/support/server_callback.h>

#include <functional>
#include <type_traits>

#include "host/dispatch/task.h"

namespace Kivra::Stage::SDK {

using CallContext = grpc::CallbackServerContext;
/// What the handler of a unary rpc returns.
using UnaryCall = grpc::ServerUnaryReactor*;

/// Ends the call when `work` ends, with its failure as the status, and holds no thread meanwhile. The request and the
/// reply stay valid until then, even if the caller has gone, so the work must be sure to end, as posted work is.
///
///     return Answer(context, StageThread::Invoke([=, this] { reply->set_value(_recorder->IsRecording()); }));
UnaryCall Answer(CallContext* context, const Task<>& work);

namespace Detail {

/// A wait that the caller may walk away from: `Store` is called once `Outcome` has succeeded, unless the call is over.
struct Wait {
    Task<> Outcome;
    std::function<void()> Store;
};

UnaryCall AnswerAfter(const Task<Wait>& begun);

template <class Reply, class T>
Wait WaitForReply(Reply* reply, const Task<T>& result) {
    return {result.Then([](const Task<T>& task) { task.Get(); }), [=] {
                if constexpr (!std::is_void_v<T>) *reply = result.Get();
            }};
}

}  // namespace Detail
}  // namespace Kivra::Stage::SDK
