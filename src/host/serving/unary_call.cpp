#include "host/serving/unary_call.h"

#include <memory>

#include "host/serving/rpc_exception.h"
#include "host/serving/serving_threads.h"

namespace Kivra::Stage::SDK {
namespace {

/// Every step runs on the reply thread. The call owns itself until gRPC is done with it.
class WaitingCall final : public grpc::ServerUnaryReactor, public std::enable_shared_from_this<WaitingCall> {
public:
    void Begin(const Task<Detail::Wait>& begun) {
        _self = shared_from_this();
        begun.Then([self = _self](const Task<Detail::Wait>& task) {
            ServingThreads::Replies().Post([=] { self->OnBegun(task); });
        });
    }

private:
    void OnBegun(const Task<Detail::Wait>& begun) {
        if (begun.IsFaulted()) return End(ToStatus(begun.Failure()));
        _requestInUse = false;
        if (_cancelled) return End(grpc::Status::CANCELLED);

        const Detail::Wait wait = begun.Get();
        wait.Outcome.Then([self = shared_from_this(), store = wait.Store](const Task<>& outcome) {
            ServingThreads::Replies().Post([=] {
                if (!self->_ended && !outcome.IsFaulted()) store();
                self->End(ToStatus(outcome.Failure()));
            });
        });
    }

    void OnCancel() override {
        ServingThreads::Replies().Post([self = shared_from_this()] {
            self->_cancelled = true;
            if (!self->_requestInUse) self->End(grpc::Status::CANCELLED);
        });
    }

    void OnDone() override { const auto last = std::move(_self); }

    void End(const grpc::Status& status) {
        if (!std::exchange(_ended, true)) Finish(status);
    }

    std::shared_ptr<WaitingCall> _self;
    bool _requestInUse = true;
    bool _cancelled = false;
    bool _ended = false;
};

}  // namespace

UnaryCall Answer(CallContext* context, const Task<>& work) {
    const UnaryCall call = context->DefaultReactor();
    if (work.IsCompleted()) {
        call->Finish(ToStatus(work.Failure()));
        return call;
    }
    work.Then([call](const Task<>& done) {
        ServingThreads::Replies().Post([call, done] { call->Finish(ToStatus(done.Failure())); });
    });
    return call;
}

UnaryCall Detail::AnswerAfter(const Task<Wait>& begun) {
    const auto call = std::make_shared<WaitingCall>();
    call->Begin(begun);
    return call.get();
}

}  // namespace Kivra::Stage::SDK
