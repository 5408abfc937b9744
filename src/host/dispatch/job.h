#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace Kivra::Stage::SDK {

/// A function to be called later. Unlike std::function it may own move-only things, such as a TaskSource.
class Job {
public:
    Job() = default;

    template <std::invocable F>
    requires(!std::same_as<F, Job>) Job(F function) : _callable(std::make_unique<Holder<F>>(std::move(function))) {}

    explicit operator bool() const { return _callable != nullptr; }
    void operator()() { _callable->Call(); }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual void Call() = 0;
    };

    template <class F>
    struct Holder final : Callable {
        explicit Holder(F&& function) : Function(std::move(function)) {}
        void Call() override { Function(); }
        F Function;
    };

    std::unique_ptr<Callable> _callable;
};

}  // namespace Kivra::Stage::SDK
