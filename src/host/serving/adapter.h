#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "host/dispatch/stage_thread.h"
#include "host/serving/i_adapter.h"
#include "host/serving/streams.h"
#include "host/serving/unary_call.h"

namespace Kivra::Stage::SDK {

/// The base of the adapter of a generated `Service`. An rpc that is not overridden answers UNIMPLEMENTED.
///
///     UnaryCall GetPlayerName(CallContext* context, const Core::Empty* request, Core::StringMessage* reply) override {
///         return Invoke(context, *request, [=, this] { reply->set_value(_game->PlayerName()); });
///     }
///
/// Each helper writes the request line under the name of the function that calls it, holds no thread while it waits,
/// and turns an exception of its work into the status (see ToStatus). For an rpc without a request line there is
/// Answer; for other streams, streams.h, counted_stream.h and upload.h.
///
/// A handler runs on a server thread and must not throw. It may copy a handle to a scene object, but only work on the
/// main thread may follow one, which throws, and so answers UNKNOWN, if the object has been destroyed.
template <class Service>
class Adapter : public IAdapter, public Service::CallbackService {
public:
    using IAdapter::IAdapter;

    grpc::Service& BindService() final { return *this; }

protected:
    /// Runs `work` on the main thread, where it reads the request and fills the reply.
    template <class F>
    UnaryCall Invoke(CallContext* context, const Message& request, F work,
                     std::string_view caller = __builtin_FUNCTION()) const {
        static_assert(std::is_void_v<std::invoke_result_t<F&>>, "Work that returns a task belongs in Await.");
        Log(request, caller);
        return Answer(context, StageThread::Invoke(std::move(work)));
    }

    /// For a wait that may last: `begin` runs on the main thread and returns a Task<Reply>, or a Task<> for an empty
    /// reply. The call ends with that task or when its caller has gone, so only `begin` itself may use the request.
    template <class Reply, class F>
    UnaryCall Await(const Message& request, Reply* reply, F begin,
                    std::string_view caller = __builtin_FUNCTION()) const {
        Log(request, caller);
        return Detail::AnswerAfter(
            StageThread::Invoke([reply, begin = std::move(begin)] { return Detail::WaitForReply(reply, begin()); }));
    }

    /// Runs `action` on this server thread. It may post the rest of its work and return that Task<>.
    template <class F>
    UnaryCall Set(CallContext* context, const Message& request, F action,
                  std::string_view caller = __builtin_FUNCTION()) const {
        Log(request, caller);
        return Answer(context, RunNow(action));
    }

    /// Runs `getValue` on this server thread and answers its result in a single-value reply.
    template <class Reply, class F>
    UnaryCall Get(CallContext* context, const Message& request, Reply* reply, F getValue,
                  std::string_view caller = __builtin_FUNCTION()) const {
        return Set(
            context, request, [&] { reply->set_value(getValue()); }, caller);
    }

    /// The end of a download, for StreamFeed: a caller that has gone gets the failure line, and a failure its status.
    FeedStreamOptions AsDownload(const Message& request, std::string_view caller = __builtin_FUNCTION()) const {
        return {.OnEnd = [this, &request, caller](const StreamEnd& end) {
            if (end.Why == StreamEnd::Reason::CallerGone) LogError(request, kCancelledDownload, caller);
            return ToStatus(end.Failure);
        }};
    }

private:
    static constexpr std::string_view kCancelledDownload =
        "This happens when the client cancels the send (done with a cancellation token when the client sends a request "
        "to the service)";
};

}  // namespace Kivra::Stage::SDK
