#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/enum_info.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace Kivra::Engine {

/// A value of some enumeration. It need not be one of the declared ones.
struct EnumValue {
    const EnumInfo* Type;
    std::int32_t Number;

    bool operator==(const EnumValue&) const = default;
};

/// The value of a member whose type a Value cannot hold, such as a material or a map.
struct OpaqueValue {
    bool operator==(const OpaqueValue&) const = default;
};

/// The value of a member, whatever its type. std::monostate stands for an empty std::optional.
using Value =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, EnumValue, Vec2, Vec3,
                 Vec4, Quat, Color, Mat4, Bounds, std::vector<std::uint8_t>, std::vector<std::int32_t>,
                 std::vector<float>, std::vector<Vec3>, std::vector<Color>, Ref<Object>, OpaqueValue>;

/// The text of a bool, a number, a text or an enumeration (see engine/core/text.h); empty for any other value.
std::string ValueToText(const Value& value);

/// Reads a value of the same type as `like`: a bool, a number, a text, or a declared enumerator by name or number.
/// Nothing when the text is no such value.
std::optional<Value> ParseValue(const Value& like, std::string_view text);

}  // namespace Kivra::Engine
