#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace Kivra::Engine {

/// Names one listener of one event. The value-initialised id names none.
enum class ListenerId : std::uint64_t {};

/// A list of listeners, called in the order they were added.
///
///     Event<int> Scored;
///     Scored.Add(this, [this](int points) { ... });  // Until this component is destroyed.
///     Scored.Raise(3);
///
/// A listener may add and remove listeners, raise the event, or destroy it. One added during a raise is first called
/// by the next raise; one removed is not called again. An exception from a listener ends the raise and reaches the
/// raiser. Raising allocates nothing.
///
/// Every operation is safe from any thread, and listeners run on the raising thread with no lock held. Removal does
/// not wait for a call that another thread has already begun, so such a listener must own what it touches.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    ListenerId Add(Listener listener) { return _table->Add(nullptr, std::move(listener)); }

    /// Adds a listener that is dropped when `owner` is destroyed, so it may capture the owner.
    ListenerId Add(Ref<Object> owner, Listener listener) { return _table->Add(std::move(owner), std::move(listener)); }

    /// Adds a listener for as long as the result is kept. The result may outlive the event.
    Subscription Subscribe(Listener listener) {
        return Subscription([table = _table, id = Add(std::move(listener))] { table->Remove(id); });
    }

    void Remove(ListenerId id) { _table->Remove(id); }

    void Clear() {
        _table->Edit([](Slots& slots) {
            for (const auto& slot : slots) slot->IsRemoved = true;
        });
    }

    bool IsEmpty() const {
        const auto slots = _table->Snapshot();
        if (!slots) return true;
        for (const auto& slot : *slots) {
            if (slot->IsLive()) return false;
        }
        return true;
    }

    void Raise(Args... args) const {
        const auto slots = _table->Snapshot();
        if (!slots) return;
        for (const auto& slot : *slots) {
            if (slot->IsLive()) slot->Call(args...);
        }
    }

private:
    struct Slot {
        bool IsLive() const { return !IsRemoved && (Owner || !Owner.IsSet()); }

        ListenerId Id{};
        Ref<Object> Owner;
        Listener Call;
        std::atomic<bool> IsRemoved{false};
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    /// Copy on write: a raise walks the list as it was, whatever its listeners do meanwhile.
    class Table {
    public:
        // The check misses the move below, whose target has a dependent type.
        // NOLINTNEXTLINE(performance-unnecessary-value-param): `owner` is moved from
        ListenerId Add(Ref<Object> owner, Listener listener) {
            auto slot = std::make_shared<Slot>();
            slot->Id = ListenerId{++_lastId};
            slot->Owner = std::move(owner);
            slot->Call = std::move(listener);
            Edit([&](Slots& slots) { slots.push_back(slot); });
            return slot->Id;
        }

        void Remove(ListenerId id) {
            Edit([id](Slots& slots) {
                for (const auto& slot : slots) {
                    if (slot->Id == id) slot->IsRemoved = true;
                }
            });
        }

        void Edit(const std::function<void(Slots&)>& change) {
            // Released after the lock: a dropped listener's captures may use this event as they die.
            std::shared_ptr<const Slots> previous;
            const std::lock_guard lock(_mutex);
            previous = _slots;
            Slots slots = previous ? *previous : Slots();
            change(slots);
            std::erase_if(slots, [](const auto& slot) { return !slot->IsLive(); });
            _slots = slots.empty() ? nullptr : std::make_shared<const Slots>(std::move(slots));
        }

        std::shared_ptr<const Slots> Snapshot() const {
            const std::lock_guard lock(_mutex);
            return _slots;
        }

    private:
        mutable std::mutex _mutex;
        std::shared_ptr<const Slots> _slots;
        std::atomic<std::uint64_t> _lastId{0};
    };

    std::shared_ptr<Table> _table = std::make_shared<Table>();
};

}  // namespace Kivra::Engine
