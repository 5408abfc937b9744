#pragma once

#include <grpcpp/grpcpp.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <utility>

namespace Kivra::Testing {

/// The serving end of a streaming rpc, played by the test. A reply goes to the calls that are open at
/// that moment, so wait for OpenCalls() before sending.
template <typename Reply>
class Feed {
public:
    /// Calls that open between this Send and the next are sent `greeting` in place of `reply`. A call that
    /// has been closed gets nothing more, though its handler may not have returned yet.
    void Send(const Reply& reply, std::optional<Reply> greeting = {}) {
        const std::scoped_lock lock(_mutex);
        _greeting = std::move(greeting);
        for (Call& call : _calls) {
            if (!call.End) call.Replies.push_back(reply);
        }
        _changed.notify_all();
    }

    /// Ends the open calls after what was sent to them.
    void Close(const grpc::Status& status = grpc::Status::OK) {
        const std::scoped_lock lock(_mutex);
        for (Call& call : _calls) call.End = status;
        _changed.notify_all();
    }

    std::size_t OpenCalls() const {
        const std::scoped_lock lock(_mutex);
        return _calls.size();
    }

    /// The ended ones included.
    std::size_t TotalCalls() const {
        const std::scoped_lock lock(_mutex);
        return _totalCalls;
    }

    /// The body of the rpc's handler. `written` runs after every reply.
    template <typename Writer>
    grpc::Status Serve(grpc::ServerContext& context, Writer& writer, const std::function<void()>& written = {}) {
        std::unique_lock lock(_mutex);
        ++_totalCalls;
        const auto call = _calls.emplace(_calls.end());
        if (_greeting) call->Replies.push_back(*_greeting);
        while (!context.IsCancelled() && !(call->End && call->Replies.empty())) {
            if (call->Replies.empty()) {
                // A blocking handler can only poll for its cancellation.
                _changed.wait_for(lock, std::chrono::milliseconds(10));
                continue;
            }
            const Reply reply = std::move(call->Replies.front());
            call->Replies.pop_front();
            lock.unlock();
            if (writer.Write(reply) && written) written();
            lock.lock();
        }
        grpc::Status status = call->End.value_or(grpc::Status::CANCELLED);
        _calls.erase(call);
        return status;
    }

private:
    struct Call {
        std::deque<Reply> Replies;
        std::optional<grpc::Status> End;
    };

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::list<Call> _calls;
    std::optional<Reply> _greeting;
    std::size_t _totalCalls = 0;
};

}  // namespace Kivra::Testing
