#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/log.h"
#include "host/dispatch/task_state.h"

namespace Kivra::Stage::SDK {

template <class T = void>
class Task;
template <class T = void>
class TaskSource;

namespace Detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskResult : TaskState {
    std::optional<Stored<T>> Value;
};

template <class T>
struct Unwrapped {
    using Type = T;
};
template <class T>
struct Unwrapped<Task<T>> {
    using Type = T;
};

}  // namespace Detail

/// What running F yields in the end: its return type, or T when it returns a Task<T>.
template <class F, class... Args>
using ResultOf = typename Detail::Unwrapped<std::remove_cvref_t<std::invoke_result_t<F&, Args...>>>::Type;

/// The failure of a task whose work was dropped before it ran.
struct TaskAbandoned : std::runtime_error {
    TaskAbandoned() : std::runtime_error("The work was dropped before it could finish.") {}
};

using Engine::MessageOf;

/// A result that may not exist yet. Copies share it, and any thread may use them. A task always ends: with a value,
/// with the exception of its work, or with TaskAbandoned.
///
///     StageThread::Invoke([node] { return node->Name(); }).Then([](const Task<std::string>& name) { ... });
template <class T>
class Task {
public:
    /// True once the task has ended, either way.
    bool IsCompleted() const { return _state->IsCompleted(); }
    bool IsFaulted() const { return Failure() != nullptr; }
    /// Null while the task is pending, and after a success.
    std::exception_ptr Failure() const { return _state->Failure(); }

    /// The waits do not throw. The main thread must not wait for anything that needs the main thread.
    void Wait() const { _state->Wait(); }
    /// False when `stop` came first.
    bool Wait(const std::stop_token& stop) const { return _state->Wait(stop); }
    /// False when the time ran out.
    bool WaitFor(std::chrono::nanoseconds timeout) const { return _state->WaitFor(timeout); }

    /// Waits, then returns a copy of the value or throws the failure.
    T Get() const {
        Wait();
        if (const std::exception_ptr failure = Failure()) std::rethrow_exception(failure);
        if constexpr (!std::is_void_v<T>) return *_state->Value;
    }

    /// Calls `continuation(task)` when this task has ended, either way: on the thread that ends it, or at once when it
    /// has ended already. The returned task ends as the continuation does.
    template <class F>
    Task<ResultOf<F, const Task&>> Then(F continuation) const {
        TaskSource<ResultOf<F, const Task&>> source;
        auto next = source.GetTask();
        _state->OnCompleted([self = *this, source = std::move(source), call = std::move(continuation)]() mutable {
            std::move(source).Run([&] { return call(std::as_const(self)); });
        });
        return next;
    }

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<Detail::TaskResult<T>> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::TaskResult<T>> _state;
};

/// The producing end of a Task. The first outcome counts and later ones are ignored. A source that is destroyed
/// without one faults its task with TaskAbandoned, so nobody waits for ever.
template <class T>
class TaskSource {
public:
    TaskSource() : _state(std::make_shared<Detail::TaskResult<T>>()) {}
    TaskSource(TaskSource&&) noexcept = default;
    TaskSource& operator=(TaskSource other) noexcept {
        _state.swap(other._state);
        return *this;
    }
    ~TaskSource() {
        if (_state && _state->Claim()) _state->Publish(std::make_exception_ptr(TaskAbandoned()));
    }

    Task<T> GetTask() const { return Task<T>(_state); }

    void SetResult(Detail::Stored<T> value = {}) {
        // A waiter or a continuation may destroy this source as soon as the task ends.
        const auto state = _state;
        if (!state->Claim()) return;
        state->Value.emplace(std::move(value));
        state->Publish(nullptr);
    }

    void SetFailure(std::exception_ptr failure) {
        const auto state = _state;
        if (state->Claim()) state->Publish(std::move(failure));
    }

    /// Ends the task with what `work` returns or throws. When it returns a task, this one ends as that one does.
    template <class F>
    void Run(F&& work) && {
        using Returned = std::remove_cvref_t<std::invoke_result_t<F&>>;
        std::exception_ptr failure;
        try {
            if constexpr (std::is_same_v<Returned, Task<T>>) {
                const Task<T> inner = work();
                inner._state->OnCompleted([inner, source = std::move(*this)]() mutable {
                    std::move(source).Run([&] { return inner.Get(); });
                });
            } else if constexpr (std::is_void_v<Returned>) {
                work();
                SetResult();
            } else {
                SetResult(work());
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) SetFailure(std::move(failure));
    }

private:
    std::shared_ptr<Detail::TaskResult<T>> _state;
};

/// `work` as a job, and the task that ends when the job has been run or destroyed.
template <class F>
std::pair<Job, Task<ResultOf<F>>> Package(F work) {
    TaskSource<ResultOf<F>> source;
    auto task = source.GetTask();
    return {[source = std::move(source), work = std::move(work)]() mutable { std::move(source).Run(work); },
            std::move(task)};
}

/// Runs `work` now, on this thread, and returns its outcome as a task.
template <class F>
Task<ResultOf<F>> RunNow(F&& work) {
    TaskSource<ResultOf<F>> source;
    auto task = source.GetTask();
    std::move(source).Run(work);
    return task;
}

/// A task that has succeeded already.
Task<> CompletedTask();

template <class T>
Task<T> CompletedTask(T value) {
    return RunNow([&] { return std::move(value); });
}

}  // namespace Kivra::Stage::SDK
