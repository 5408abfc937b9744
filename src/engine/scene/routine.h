#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Kivra::Engine {

/// Continues after the updates of the next frame.
struct NextFrame {};

/// Continues after the updates of the first later frame by which that much frame time has passed.
struct Seconds {
    float Duration;
};

/// Continues once the frame has been drawn: this one, unless that point has been reached already.
struct EndOfFrame {};

/// Names a started routine. The value-initialised id names none.
enum class RoutineId : std::uint64_t {};

/// Work that runs across frames on the main thread, owned by the component that starts it:
///
///     Routine Door::CloseLater(float delay) {
///         co_await Seconds{delay};
///         Close();
///     }
///     StartRoutine(CloseLater(2));
///
/// Write routines as member functions that take their arguments by value. The captures of a lambda, like anything
/// else passed by reference, do not live on in the routine.
class [[nodiscard]] Routine {
public:
    /// What a suspended routine waits for.
    struct Wait {
        float Duration = 0;
        bool IsForEndOfFrame = false;
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Failure = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) { return Await({}); }
        std::suspend_always await_transform(Seconds seconds) { return Await({.Duration = seconds.Duration}); }
        std::suspend_always await_transform(EndOfFrame) { return Await({.IsForEndOfFrame = true}); }

        std::suspend_always Await(Wait wait) {
            Awaited = wait;
            return {};
        }

        Wait Awaited;
        std::exception_ptr Failure;
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    ~Routine() {
        if (_handle) _handle.destroy();
    }

private:
    friend class RoutineScheduler;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

}  // namespace Kivra::Engine
