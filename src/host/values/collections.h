#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <type_traits>
#include <vector>

namespace Kivra {

/// Runs `action` on each item in order, if `executionCondition` holds.
template <std::ranges::range R, class F>
requires std::is_void_v<std::invoke_result_t<F&, std::ranges::range_reference_t<R>>>
void ForEach(R&& items, F action, bool executionCondition = true) {
    if (executionCondition) std::ranges::for_each(items, std::ref(action));
}

/// Applies `func` to each item in order and returns the results.
template <std::ranges::range R, class F, class Result = std::invoke_result_t<F&, std::ranges::range_reference_t<R>>>
requires(!std::is_void_v<Result>) std::vector<Result> ForEach(R&& items, F func) {
    std::vector<Result> results;
    if constexpr (std::ranges::sized_range<R>) results.reserve(std::ranges::size(items));
    for (auto&& item : items) results.push_back(func(item));
    return results;
}

/// Runs `beforeClear` on each item, then empties the collection.
template <class Collection, class F>
void Clear(Collection& collection, F beforeClear) {
    ForEach(collection, std::move(beforeClear), true);
    collection.clear();
}

}  // namespace Kivra

namespace Kivra::Stage::SDK {

/// The first item with the smallest `selector(item)`; nothing unless some value is below the largest finite double.
template <std::ranges::range R, class F>
std::optional<std::ranges::range_value_t<R>> ArgMin(R&& items, F selector) {
    std::optional<std::ranges::range_value_t<R>> best;
    double smallest = std::numeric_limits<double>::max();
    for (auto&& item : items) {
        if (const double value = selector(item); value < smallest) {
            smallest = value;
            best = item;
        }
    }
    return best;
}

namespace Detail {

void ReportNothingToReverse();

inline constexpr std::uint32_t kHashSeed = 17;

template <class T>
std::uint32_t MixHash(std::uint32_t hash, const T& field) {
    return hash * 23 + static_cast<std::uint32_t>(std::hash<T>()(field));
}

template <class T>
std::uint32_t MixHash(std::uint32_t hash, const std::optional<T>& field) {
    return field ? MixHash(hash, *field) : kHashSeed;
}

}  // namespace Detail

/// Reverses in place. An empty array is reported on standard output.
template <std::ranges::bidirectional_range R>
void EfficientReverse(R&& values) {
    if (std::ranges::empty(values)) Detail::ReportNothingToReverse();
    std::ranges::reverse(values);
}

/// The hash of a record, from its fields in order. An empty optional starts it afresh.
template <class... Fields>
std::int32_t GetHashCode(const Fields&... fields) {
    std::uint32_t hash = Detail::kHashSeed;
    ((hash = Detail::MixHash(hash, fields)), ...);
    return static_cast<std::int32_t>(hash);
}

/// Reads `exactCount` bytes into the front of `buffer`, which must have the room. False, after a line on standard
/// error, when the stream ends first.
bool ReadExact(std::istream& stream, std::span<std::uint8_t> buffer, std::size_t exactCount);

}  // namespace Kivra::Stage::SDK
