#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/reflection/value.h"

namespace Kivra::Utilities::DataTransferObjects {

/// Numbered as on the wire.
enum class FieldType { Boolean = 0, Float = 1, Int = 2, String = 3 };

/// One live setting of the device, with a value.
struct FieldMetadata {
    /// The class of the object that holds the field.
    std::string Category;
    std::string Name;
    /// Of the type that `Type` names.
    Engine::Value Value;
    FieldType Type;

    std::string ToString() const {
        return fmt::format("{}.{}: {} ({})", Category, Name, Engine::ValueToText(Value), Engine::EnumName(Type));
    }
};

}  // namespace Kivra::Utilities::DataTransferObjects
