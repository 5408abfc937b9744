#pragma once

#include <grpcpp/grpcpp.h>

#include <stdexcept>
#include <stop_token>

#include "host/transport/channel.h"

namespace Kivra {

/// Throws std::runtime_error with the StatusText of a call that has failed.
inline void ThrowUnlessOk(const grpc::Status& status) {
    if (!status.ok()) throw std::runtime_error(StatusText(status));
}

/// Runs a unary call on the calling thread, and throws unless it succeeds. A stop request cancels it.
template <typename Stub, typename Request, typename Reply>
Reply AwaitCall(Stub& stub, grpc::Status (Stub::*rpc)(grpc::ClientContext*, const Request&, Reply*),
                const Request& request, const std::stop_token& stop) {
    grpc::ClientContext context;
    const std::stop_callback cancel(stop, [&] { context.TryCancel(); });
    Reply reply;
    ThrowUnlessOk((stub.*rpc)(&context, request, &reply));
    return reply;
}

}  // namespace Kivra
