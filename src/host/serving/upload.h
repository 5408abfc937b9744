#pragma once

#include <grpcpp/server_context.h>
#include <grpcpp/support/server_callback.h>

#include <functional>
#include <utility>

#include "host/dispatch/stage_thread.h"
#include "host/serving/rpc_exception.h"
#include "host/serving/serving_threads.h"

namespace Kivra::Stage::SDK {

/// What the handler of a client-streaming rpc returns.
template <class Request>
using UploadCall = grpc::ServerReadReactor<Request>*;

namespace Detail {

template <class Request>
class UploadReader final : public grpc::ServerReadReactor<Request> {
public:
    UploadReader(grpc::CallbackServerContext* context, std::function<void(const Request&)> take,
                 std::function<void()> commit)
        : _context(context), _take(std::move(take)), _commit(std::move(commit)) {
        this->StartRead(&_request);
    }

private:
    void OnReadDone(bool ok) override {
        if (!ok) return _context->IsCancelled() ? this->Finish(grpc::Status::CANCELLED) : Commit();
        const Task<> taken = RunNow([&] { _take(_request); });
        taken.IsFaulted() ? this->Finish(ToStatus(taken.Failure())) : this->StartRead(&_request);
    }

    void Commit() {
        StageThread::Invoke(std::move(_commit)).Then([this](const Task<>& done) {
            ServingThreads::Replies().Post([this, done] { this->Finish(ToStatus(done.Failure())); });
        });
    }

    void OnDone() override { delete this; }

    grpc::CallbackServerContext* _context;
    std::function<void(const Request&)> _take;
    std::function<void()> _commit;
    Request _request;
};

}  // namespace Detail

/// Hands each message of the caller to `take`, one at a time on a server thread. When the caller has ended its stream,
/// `commit` runs on the main thread and the call is answered. An upload that is cancelled or cut off is not committed.
template <class Request>
UploadCall<Request> ReceiveUpload(grpc::CallbackServerContext* context, std::function<void(const Request&)> take,
                                  std::function<void()> commit) {
    return new Detail::UploadReader<Request>(context, std::move(take), std::move(commit));
}

}  // namespace Kivra::Stage::SDK
