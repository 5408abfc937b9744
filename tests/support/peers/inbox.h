#pragma once

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace Kivra::Testing {

/// What has arrived so far, in order. Any thread.
template <typename Item>
class Inbox {
public:
    void Add(Item item) {
        const std::scoped_lock lock(_mutex);
        _items.push_back(std::move(item));
    }

    std::vector<Item> All() const {
        const std::scoped_lock lock(_mutex);
        return _items;
    }

    std::size_t Count() const {
        const std::scoped_lock lock(_mutex);
        return _items.size();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Item> _items;
};

}  // namespace Kivra::Testing
