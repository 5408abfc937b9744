#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Kivra::Stage::SDK {

/// A heap of fixed capacity whose first element is its smallest. Adding to a full one, and reading an empty one, throw
/// std::out_of_range.
class MinHeap {
public:
    explicit MinHeap(std::size_t size) : MinHeap(size, 1) {}

    bool IsEmpty() const { return _size == 0; }

    void Add(float element) {
        _elements.at(_size) = element;
        std::push_heap(_elements.data(), _elements.data() + ++_size, ComesLater{Direction});
    }

    float Peek() const {
        if (IsEmpty()) throw std::out_of_range("The heap is empty.");
        return _elements.front();
    }

    float Pop() {
        const float first = Peek();
        std::pop_heap(_elements.data(), _elements.data() + _size--, ComesLater{Direction});
        return first;
    }

protected:
    MinHeap(std::size_t size, int direction) : Direction(direction), _elements(size) {}

    /// +1 puts the smallest first, -1 the largest.
    const int Direction;

private:
    struct ComesLater {
        int Direction;
        bool operator()(float a, float b) const { return Direction > 0 ? a > b : a < b; }
    };

    std::vector<float> _elements;
    std::size_t _size = 0;
};

/// The same with the largest first.
class MaxHeap : public MinHeap {
public:
    explicit MaxHeap(std::size_t size) : MinHeap(size, -1) {}
};

/// Reserved for a running median over the two heaps; it cannot be made.
class MedianHeap {
    MedianHeap() = default;
};

}  // namespace Kivra::Stage::SDK
