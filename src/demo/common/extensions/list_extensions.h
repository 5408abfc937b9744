/*
 * Small helpers for reading, adding and removing items of a vector, where the named Pop variants
 * only choose an index and leave the removal to Pop.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/random.h"

// Where there is no such item, these throw std::out_of_range and change nothing.
namespace Kivra::Common::inline Extensions {

// T is deduced from the list alone, so an entry may convert to it, such as a literal for a list of
// strings.
template <class T>
std::vector<T>& AddUnique(std::vector<T>& list, const std::type_identity_t<T>& entry) {
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
    return list;
}

template <class T>
const T& GetFirst(const std::vector<T>& list) {
    return list.at(0);
}

template <class T>
const T& GetLast(const std::vector<T>& list) {
    // For an empty list the subtraction wraps to the largest size_t, which at() rejects.
    return list.at(list.size() - 1);
}

/// Removes an item and answers it.
template <class T>
T Pop(std::vector<T>& list, std::ptrdiff_t index) {
    // Likewise -1, which PopLast passes for an empty list, throws here before anything is erased.
    T item = std::move(list.at(static_cast<std::size_t>(index)));
    list.erase(list.begin() + index);
    return item;
}

template <class T>
T PopFirst(std::vector<T>& list) {
    return Pop(list, 0);
}

template <class T>
T PopLast(std::vector<T>& list) {
    return Pop(list, std::ssize(list) - 1);
}

template <class T>
T PopRandom(std::vector<T>& list) {
    // The upper bound is not drawn: three items give 0, 1 or 2.
    return Pop(list, Engine::Random::Below(0, static_cast<int>(list.size())));
}

template <class T>
bool IsNullOrEmpty(const std::vector<T>* list) {
    return !list || list->empty();
}

}  // namespace Kivra::Common::inline Extensions
