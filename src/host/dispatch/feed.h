#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace Kivra::Stage::SDK {

/// What becomes of an item that is added to a full feed.
enum class Overflow {
    /// The oldest item makes way: for live frames, where only the newest matter.
    DropOldest,
    /// Nothing is lost: for chunks of a file. A producer that calls WaitForRoom first never finds the feed full.
    Keep,
};

/// Items on their way from a producer to served streams, first in, first out. Each item is taken once, however many
/// streams take from the feed. Any thread may do anything; only WaitForRoom blocks.
template <class T>
class Feed {
public:
    /// Woken once, on the producer's thread, when there is an item or an end to be taken. The feed does not own it.
    using Waiter = std::weak_ptr<std::function<void()>>;

    struct Taken {
        std::optional<T> Item;
        /// With no item: there will never be one.
        bool IsEnd = false;
        /// At the end: why the producer gave up, or null.
        std::exception_ptr Failure;
    };

    Feed(Overflow overflow, std::size_t capacity) : _overflow(overflow), _capacity(capacity) {}

    /// False, and the item is dropped, once the feed is completed or closed: the producer should stop then.
    bool Add(T item) {
        std::unique_lock lock(_mutex);
        if (_addingCompleted) return false;
        _items.push_back(std::move(item));
        if (_overflow == Overflow::DropOldest && _items.size() > _capacity) _items.pop_front();
        WakeAll(lock);
        return true;
    }

    /// Blocks while the feed is full. False when it takes no more items, or on a stop request.
    bool WaitForRoom(const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        _room.wait(lock, stop, [&] { return _addingCompleted || _items.size() < _capacity; });
        return !_addingCompleted && !stop.stop_requested();
    }

    /// The producer is done. What it has added is still delivered, and then the failure, if it gives one.
    void CompleteAdding(std::exception_ptr failure = nullptr) {
        std::unique_lock lock(_mutex);
        if (std::exchange(_addingCompleted, true)) return;
        _failure = std::move(failure);
        _room.notify_all();
        WakeAll(lock);
    }

    /// Nobody will take anything any more: completes the feed and frees its items.
    void Close() {
        CompleteAdding();
        std::scoped_lock lock(_mutex);
        _items.clear();
    }

    bool IsAddingCompleted() const {
        std::scoped_lock lock(_mutex);
        return _addingCompleted;
    }

    std::size_t Count() const {
        std::scoped_lock lock(_mutex);
        return _items.size();
    }

    /// The oldest item, or the end, or neither; only in that last case is `waiter` kept, to be woken later.
    Taken TryTake(Waiter waiter = {}) {
        std::scoped_lock lock(_mutex);
        if (!_items.empty()) {
            Taken taken{.Item = std::move(_items.front())};
            _items.pop_front();
            _room.notify_all();
            return taken;
        }
        if (_addingCompleted) return {.IsEnd = true, .Failure = _failure};
        _waiters.push_back(std::move(waiter));
        std::erase_if(_waiters, [](const Waiter& each) { return each.expired(); });
        return {};
    }

private:
    void WakeAll(std::unique_lock<std::mutex>& lock) {
        const std::vector<Waiter> waiters = std::exchange(_waiters, {});
        lock.unlock();
        for (const Waiter& waiter : waiters) {
            if (const auto wake = waiter.lock()) (*wake)();
        }
    }

    const Overflow _overflow;
    const std::size_t _capacity;
    mutable std::mutex _mutex;
    std::condition_variable_any _room;
    std::deque<T> _items;
    std::vector<Waiter> _waiters;
    bool _addingCompleted = false;
    std::exception_ptr _failure;
};

template <class T>
using FeedPtr = std::shared_ptr<Feed<T>>;

/// A feed that holds the newest `capacity` items, so a caller that stops reading costs no memory.
template <class T>
FeedPtr<T> MakeLiveFeed(std::size_t capacity) {
    return std::make_shared<Feed<T>>(Overflow::DropOldest, capacity);
}

/// A feed that drops nothing. `capacity` is where WaitForRoom begins to block.
template <class T>
FeedPtr<T> MakeLosslessFeed(std::size_t capacity = std::numeric_limits<std::size_t>::max()) {
    return std::make_shared<Feed<T>>(Overflow::Keep, capacity);
}

}  // namespace Kivra::Stage::SDK
