#pragma once

#include <grpcpp/grpcpp.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kivra {

/// The call ended because its peer could not be reached, or no longer could.
inline bool IsConnectionLost(const grpc::Status& status) { return status.error_code() == grpc::UNAVAILABLE; }

/// The pause before a lost stream is opened again. It keeps a server that itself answers UNAVAILABLE
/// from making its client spin.
constexpr std::chrono::milliseconds kReopenPause{250};

struct StreamOptions {
    /// Wait for a peer that cannot be reached, in place of failing with UNAVAILABLE.
    bool WaitForPeer = false;
    /// Asked a few times a second while nothing arrives; true cancels the call.
    std::function<bool()> GiveUp;
};

/// Runs a server-streaming call on the calling thread: hands every reply to `onReply` and returns the
/// call's status, which is CANCELLED after a stop request. An exception of `onReply` cancels the call
/// and passes through.
///
///     ReadStream(*stub, &Stub::PrepareAsyncRegister, Core::Empty(), stop, [](SkeletonReply& reply) { ... });
template <typename Stub, typename Request, typename Reply, typename OnReply>
grpc::Status ReadStream(Stub& stub,
                        std::unique_ptr<grpc::ClientAsyncReader<Reply>> (Stub::*prepare)(grpc::ClientContext*,
                                                                                         const Request&,
                                                                                         grpc::CompletionQueue*),
                        const Request& request, const std::stop_token& stop, OnReply onReply,
                        const StreamOptions& options = {}) {
    constexpr std::chrono::milliseconds kGiveUpInterval{200};

    grpc::CompletionQueue queue;
    grpc::ClientContext context;
    context.set_wait_for_ready(options.WaitForPeer);
    const auto reader = (stub.*prepare)(&context, request, &queue);
    const std::stop_callback cancel(stop, [&] { context.TryCancel(); });

    // One operation is pending at a time, so the queue's next event is always its outcome.
    const auto succeeded = [&] {
        void* tag = nullptr;
        bool ok = false;
        if (!options.GiveUp) return queue.Next(&tag, &ok) && ok;
        while (queue.AsyncNext(&tag, &ok, std::chrono::system_clock::now() + kGiveUpInterval) ==
               grpc::CompletionQueue::TIMEOUT) {
            if (options.GiveUp()) context.TryCancel();
        }
        return ok;
    };

    reader->StartCall(&context);
    for (bool open = succeeded(); open;) {
        Reply reply;
        reader->Read(&reply, &context);
        open = succeeded();
        if (open) onReply(reply);
    }
    grpc::Status status;
    reader->Finish(&status, &context);
    succeeded();
    return status;
}

}  // namespace Kivra
