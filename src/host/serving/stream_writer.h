#pragma once

#include <grpcpp/support/server_callback.h>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "host/serving/rpc_exception.h"
#include "host/serving/serving_threads.h"

namespace Kivra::Stage::SDK {

/// What the handler of a server-streaming rpc returns.
template <class Reply>
using StreamCall = grpc::ServerWriteReactor<Reply>*;

/// Why a served stream is over.
struct StreamEnd {
    enum class Reason {
        /// The feed has delivered everything, or there is none.
        Completed,
        /// The caller cancelled or vanished, or the server is shutting down.
        CallerGone,
        /// No item came within the idle limit.
        Idle,
        /// The feed could not be had.
        NotOpened,
        /// The producer gave up, or an item could not be read or converted.
        Failed,
    };

    Reason Why;
    /// Set for NotOpened and Failed.
    std::exception_ptr Failure;
};

/// Called exactly once, on the stream thread, while the request is still valid. It returns the call's status.
using StreamEndHandler = std::function<grpc::Status(const StreamEnd&)>;

namespace Detail {

/// The part that all served streams share: one write at a time, cancellation, one end. Every step runs on the stream
/// thread, so what follows a write is never inline on the main thread. A stream owns itself until gRPC is done with it.
template <class Reply>
class StreamWriter : public grpc::ServerWriteReactor<Reply>, public std::enable_shared_from_this<StreamWriter<Reply>> {
public:
    explicit StreamWriter(StreamEndHandler onEnd) : _onEnd(std::move(onEnd)) {}

    StreamCall<Reply> Begin() {
        _self = this->shared_from_this();
        Step([this] { Produce(); })();
        return this;
    }

protected:
    /// Leads to one Write or End, now or in a later step.
    virtual void Produce() = 0;
    /// Lets go of the source.
    virtual void Release() {}

    /// A function for any thread to call at any time, which runs `step` on the stream thread unless the stream is over.
    std::function<void()> Step(std::function<void()> step) {
        return [weak = this->weak_from_this(), step = std::move(step)] {
            ServingThreads::Streams().Post([self = weak.lock(), step] {
                if (self && !self->_ended) self->Run(step);
            });
        };
    }

    void Write(Reply reply) {
        _reply = std::move(reply);
        _writing = true;
        this->StartWrite(&_reply);
    }

    void End(const StreamEnd& end) {
        _ended = true;
        Release();
        const Task<grpc::Status> status = RunNow([&] {
            const StreamEndHandler onEnd = std::move(_onEnd);
            return onEnd ? onEnd(end) : ToStatus(end.Failure);
        });
        this->Finish(status.IsFaulted() ? ToStatus(status.Failure()) : status.Get());
    }

private:
    void Run(const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
            End({StreamEnd::Reason::Failed, std::current_exception()});
        }
    }

    void OnWriteDone(bool ok) final {
        Step([this, ok] {
            _writing = false;
            ok && !_cancelled ? Produce() : End({StreamEnd::Reason::CallerGone});
        })();
    }

    void OnCancel() final {
        Step([this] {
            _cancelled = true;
            if (!_writing) End({StreamEnd::Reason::CallerGone});
        })();
    }

    void OnDone() final { const auto last = std::move(_self); }

    std::shared_ptr<StreamWriter> _self;
    StreamEndHandler _onEnd;
    Reply _reply;
    bool _writing = false;
    bool _cancelled = false;
    bool _ended = false;
};

}  // namespace Detail
}  // namespace Kivra::Stage::SDK
