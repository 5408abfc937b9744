#pragma once

#include <fmt/format.h>
#include <google/protobuf/generated_enum_reflection.h>

#include <stdexcept>
#include <string_view>

namespace Kivra::Stage::SDK {

/// Enumerations travel as plain numbers, so a peer may send one that names nothing. Where such a number would go on to
/// pick a table entry or a branch, refuse it as the request arrives, naming the field and the value, rather than let a
/// lookup deep inside fail with words that mean nothing to the caller.
template <class E>
E RequireDeclared(int value, std::string_view field) {
    const google::protobuf::EnumDescriptor* type = google::protobuf::GetEnumDescriptor<E>();
    if (!type->FindValueByNumber(value)) {
        throw std::invalid_argument(fmt::format("{} {} is not a value of {}.", field, value, type->name()));
    }
    return static_cast<E>(value);
}

}  // namespace Kivra::Stage::SDK
