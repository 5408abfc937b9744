#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/type_name.h"

namespace Kivra::Engine {

/// The names of an enumeration's values, read from its declaration so that no list is written twice.
struct EnumInfo {
    struct Entry {
        std::string_view Name;
        std::int32_t Value;
    };

    /// The value's name, or its number when it has none.
    std::string NameOf(std::int32_t value) const;
    std::optional<std::int32_t> ValueOf(std::string_view name) const;
    bool IsDefined(std::int32_t value) const;
    /// Whether a variable of this type may hold the value: a declared one or, where the values are flags, any
    /// combination of declared flags.
    bool Allows(std::int32_t value) const;

    std::string Name;
    /// In ascending order of value.
    std::vector<Entry> Entries;
    bool IsFlags = false;
};

namespace Detail {

constexpr int kFirstEnumValue = -1;
constexpr int kEnumValueCount = 72;

/// The compiler spells a declared enumerator by its name in here, and any other value as a cast.
template <auto Value>
const char* SignatureWith() {
    return __PRETTY_FUNCTION__;
}

EnumInfo ReadEnum(std::string name, std::initializer_list<const char*> signatures);

template <class E, int... Index>
EnumInfo ScanEnum(std::integer_sequence<int, Index...>) {
    return ReadEnum(ShortTypeName<E>(), {SignatureWith<static_cast<E>(kFirstEnumValue + Index)>()...});
}

}  // namespace Detail

/// Knows the enumerators from -1 to 70. `E` is an `enum class` or has a declared underlying type. An enumeration whose
/// values are flags that combine says so with a function declared right after it:
///
///     constexpr bool IsFlagEnum(VectorConstraints) { return true; }
template <class E>
const EnumInfo& EnumInfoOf() {
    static const EnumInfo info = [] {
        EnumInfo scanned = Detail::ScanEnum<E>(std::make_integer_sequence<int, Detail::kEnumValueCount>());
        if constexpr (requires { IsFlagEnum(E{}); }) scanned.IsFlags = IsFlagEnum(E{});
        return scanned;
    }();
    return info;
}

template <class E>
std::string EnumName(E value) {
    return EnumInfoOf<E>().NameOf(static_cast<std::int32_t>(value));
}

}  // namespace Kivra::Engine
