#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "engine/reflection/value.h"

/// Members by name for code of this process; remote callers go through GrpcHelper. A field wins over a property of the
/// same name.
namespace Kivra::Stage::SDK::ObjectFieldExtensions {

/// std::monostate when there is no such member.
Engine::Value GetValue(const Engine::Reflectable& owner, std::string_view fieldName);

/// Nothing when there is no such member or it has no value. Throws std::bad_variant_access when it is not a T.
template <class T>
std::optional<T> GetValue(const Engine::Reflectable& owner, std::string_view fieldName) {
    const Engine::Value value = GetValue(owner, fieldName);
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    return std::get<T>(value);
}

/// Warns when there is no such member to write. Throws std::invalid_argument for a value of another type.
void SetValue(Engine::Reflectable& owner, std::string_view fieldName, const Engine::Value& value);

}  // namespace Kivra::Stage::SDK::ObjectFieldExtensions
