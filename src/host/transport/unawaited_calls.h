#pragma once

#include <grpcpp/grpcpp.h>

#include <condition_variable>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "host/transport/continuation.h"

namespace Kivra {

/// Calls whose outcome nobody wants. Starting one never waits; each is released when it ends, and the
/// destructor cancels the rest. While `limit` calls are open, further ones are dropped, so that a peer
/// that has stopped answering costs a fixed amount of memory. Any thread may start calls.
///
///     calls.Start(*stub, &Stub::PrepareAsyncSendHands, request);
class UnawaitedCalls {
public:
    explicit UnawaitedCalls(std::size_t limit);
    ~UnawaitedCalls();

    /// For a unary or a server-streaming rpc. False when the call was dropped.
    template <typename Stub, typename Request, typename Reader>
    bool Start(Stub& stub,
               std::unique_ptr<Reader> (Stub::*prepare)(grpc::ClientContext*, const Request&, grpc::CompletionQueue*),
               const Request& request) {
        const std::scoped_lock lock(_mutex);
        if (_open.size() >= _limit) return false;
        const auto call = _open.emplace(_open.end());
        auto reader = (stub.*prepare)(&call->Context, request, &_queue);
        Run(call, *reader);
        call->Reader = std::move(reader);
        return true;
    }

private:
    struct Call {
        grpc::ClientContext Context;
        grpc::Status Status;
        /// Lives in the context's memory, so it is declared after it.
        std::shared_ptr<void> Reader;
    };
    using CallHandle = std::list<Call>::iterator;

    template <typename Reply>
    void Run(CallHandle call, grpc::ClientAsyncResponseReader<Reply>& reader) {
        const auto reply = std::make_shared<Reply>();
        reader.StartCall();
        reader.Finish(reply.get(), &call->Status, Then([this, call, reply](bool) { Release(call); }));
    }

    template <typename Reply>
    void Run(CallHandle call, grpc::ClientAsyncReader<Reply>& reader) {
        reader.StartCall(Then([this, call, &reader](bool open) { Drain(call, reader, open); }));
    }

    /// A stream does not end while replies wait in it.
    template <typename Reply>
    void Drain(CallHandle call, grpc::ClientAsyncReader<Reply>& reader, bool open) {
        if (!open) return reader.Finish(&call->Status, Then([this, call](bool) { Release(call); }));
        const auto reply = std::make_shared<Reply>();
        reader.Read(reply.get(), Then([this, call, &reader, reply](bool ok) { Drain(call, reader, ok); }));
    }

    void Release(CallHandle call);

    const std::size_t _limit;
    grpc::CompletionQueue _queue;
    std::mutex _mutex;
    std::condition_variable _released;
    std::list<Call> _open;
    std::jthread _thread;
};

}  // namespace Kivra
