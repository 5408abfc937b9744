#include "host/values/raw_value.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "host/values/utf8_text.h"

namespace Kivra {
namespace {

using Engine::EnumValue;
using Engine::Value;

/// The alternatives of a Value whose bytes in memory are their image.
template <class T>
concept HasImage = PlainValue<T> && !std::is_empty_v<T> && !std::is_same_v<T, EnumValue>;

template <class T>
T FromImage(ByteSpan buffer) {
    std::array<std::uint8_t, sizeof(T)> image{};
    CopyFrom(image, buffer);
    return std::bit_cast<T>(image);
}

template <class T>
std::string Encode(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Encode(std::int32_t{value});
    } else if constexpr (std::is_same_v<T, EnumValue>) {
        throw std::invalid_argument(fmt::format("The enumeration {} has no size of its own.", value.Type->Name));
    } else if constexpr (PlainArray<T>) {
        return ConvertToByteString(value);
    } else if constexpr (HasImage<T>) {
        return ConvertToByteString(std::span(&value, 1));
    } else {
        throw std::invalid_argument("Convert to bytes supports only value types.");
    }
}

template <class T>
std::optional<Value> DecodeOne(ByteSpan buffer, const T& like) {
    if constexpr (std::is_same_v<T, bool>) return FromImage<std::uint8_t>(buffer) != 0;
    if constexpr (std::is_same_v<T, EnumValue>) return EnumValue{like.Type, FromImage<std::int32_t>(buffer)};
    if constexpr (std::is_same_v<T, std::string>) return ToValidUtf8(ToByteString(buffer));
    if constexpr (HasImage<T>) return Value(std::in_place_type<T>, FromImage<T>(buffer));
    return std::nullopt;
}

template <class T>
std::optional<Value> Decode(ByteSpan buffer, const T& like) {
    return DecodeOne(buffer, like);
}

template <class T>
std::optional<Value> Decode(ByteSpan buffer, const std::vector<T>&) {
    return ConvertToArray<T>(buffer);
}

}  // namespace

std::string ConvertToByteString(const Value& value) {
    return IsMissing(value) ? "" : std::visit([](const auto& held) { return Encode(held); }, value);
}

std::vector<std::uint8_t> ConvertToBytes(const Value& value) { return ConvertToBytes(ConvertToByteString(value)); }

Value ConvertToStruct(ByteSpan buffer, const Value& like) {
    auto value = std::visit([&](const auto& held) { return DecodeOne(buffer, held); }, like);
    if (!value) throw std::invalid_argument("Convert to struct supports only value types.");
    return std::move(*value);
}

Value ConvertToType(ByteSpan buffer, const Value& like) {
    auto value = std::visit([&](const auto& held) { return Decode(buffer, held); }, like);
    if (!value) throw std::invalid_argument("Convert to struct supports only value types and arrays of value type.");
    return std::move(*value);
}

bool IsMissing(const Value& value) {
    const auto* handle = std::get_if<Engine::Ref<Engine::Object>>(&value);
    return handle ? !*handle : std::holds_alternative<std::monostate>(value);
}

}  // namespace Kivra
