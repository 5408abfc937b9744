#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/random.h"

namespace Kivra::Common::inline Data {

/// Two bounds, both included. Arithmetic goes bound by bound, so the result may have them in the wrong order. Whole
/// numbers wrap around, are divided towards zero, and give 0 when divided by 0.
template <class T>
struct BoundPair {
    constexpr BoundPair() = default;
    /// From -value to value.
    constexpr explicit BoundPair(T value) : Min(static_cast<T>(-Wide{value})), Max(value) {}
    constexpr BoundPair(T min, T max) : Min(min), Max(max) {}

    constexpr bool Contains(T value) const { return Min <= value && value <= Max; }
    /// The value, or the bound that it lies beyond.
    constexpr T GetLocked(T value) const { return value < Min ? Min : (value > Max ? Max : value); }

    bool operator==(const BoundPair&) const = default;
    constexpr BoundPair operator+(BoundPair other) const { return Of(Wide{Min} + other.Min, Wide{Max} + other.Max); }
    constexpr BoundPair operator-(BoundPair other) const { return Of(Wide{Min} - other.Min, Wide{Max} - other.Max); }
    constexpr BoundPair operator*(BoundPair other) const { return Of(Wide{Min} * other.Min, Wide{Max} * other.Max); }
    constexpr BoundPair operator/(BoundPair other) const { return Of(Divide(Min, other.Min), Divide(Max, other.Max)); }
    constexpr BoundPair operator*(T factor) const { return *this * BoundPair(factor, factor); }
    constexpr BoundPair operator/(T divisor) const { return *this / BoundPair(divisor, divisor); }
    friend constexpr BoundPair operator*(T factor, BoundPair bounds) { return bounds * factor; }

    T Min{};
    T Max{};

private:
    /// Holds any result without overflow.
    using Wide = std::conditional_t<std::is_integral_v<T>, std::int64_t, T>;

    static constexpr BoundPair Of(Wide min, Wide max) { return {static_cast<T>(min), static_cast<T>(max)}; }
    static constexpr Wide Divide(Wide a, Wide b) { return std::is_integral_v<T> && b == 0 ? 0 : a / b; }
};

using Interval = BoundPair<float>;
using Range = BoundPair<std::int32_t>;

/// Both bounds may be drawn.
inline float GetRandom(const Interval& interval) { return Engine::Random::Between(interval.Min, interval.Max); }
/// Max is not drawn, unless it equals Min.
inline std::int32_t GetRandom(const Range& range) { return Engine::Random::Below(range.Min, range.Max); }

/// A value that varies about a base. A single `mod` reaches that far either way.
template <class T>
struct RandomValue {
    RandomValue() = default;
    explicit RandomValue(T mod) : Mod(mod) {}
    RandomValue(T baseValue, T mod) : Base(baseValue), Mod(mod) {}
    RandomValue(T baseValue, BoundPair<T> mod) : Base(baseValue), Mod(mod) {}
    RandomValue(T baseValue, T min, T max) : Base(baseValue), Mod(min, max) {}

    T Get() const { return static_cast<T>(std::common_type_t<T, std::int64_t>{Base} + GetRandom(Mod)); }

    T Base{};
    BoundPair<T> Mod;
};

using RandomFloat = RandomValue<float>;
using RandomInt = RandomValue<std::int32_t>;

}  // namespace Kivra::Common::inline Data
