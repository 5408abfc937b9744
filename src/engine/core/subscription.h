#pragma once

#include <functional>
#include <utility>

namespace Kivra::Engine {

/// Undoes a registration when it goes out of scope.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            _cancel = std::exchange(other._cancel, nullptr);
        }
        return *this;
    }
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (auto cancel = std::exchange(_cancel, nullptr)) cancel();
    }

    explicit operator bool() const { return _cancel != nullptr; }

private:
    std::function<void()> _cancel;
};

}  // namespace Kivra::Engine
