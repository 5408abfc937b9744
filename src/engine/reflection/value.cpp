/*
 * Turns values into text and back by testing the variant's alternatives one after another, so a
 * new type with a text form needs a line in both functions. ParseValue takes the type from a
 * sample value and leaves enumerations to ParseEnum.
 */
#include "engine/reflection/value.h"

#include "engine/core/text.h"

namespace Kivra::Engine {
namespace {

// A name is tried before a number, and the number must be declared too: with 0 and 1 declared, the
// text 2 gives nothing.
std::optional<Value> ParseEnum(const EnumInfo& type, std::string_view text) {
    std::optional<std::int32_t> number = type.ValueOf(TrimBlanks(text));
    if (!number) number = ParseInt(text);
    if (!number || !type.IsDefined(*number)) return std::nullopt;
    return EnumValue{&type, *number};
}

}  // namespace

std::string ValueToText(const Value& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return ToText(*flag);
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* number = std::get_if<float>(&value)) return ToText(*number);
    if (const auto* number = std::get_if<double>(&value)) return ToText(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* choice = std::get_if<EnumValue>(&value)) return choice->Type->NameOf(choice->Number);
    return {};
}

// The content of `like` plays no part, save an enumeration's type. A string is taken whole, blanks
// included.
std::optional<Value> ParseValue(const Value& like, std::string_view text) {
    if (std::holds_alternative<bool>(like)) return ParseBool(text);
    if (std::holds_alternative<std::int32_t>(like)) return ParseInt(text);
    if (std::holds_alternative<std::int64_t>(like)) return ParseInt64(text);
    if (std::holds_alternative<float>(like)) return ParseFloat(text);
    if (std::holds_alternative<double>(like)) return ParseDouble(text);
    if (std::holds_alternative<std::string>(like)) return std::string(text);
    if (const auto* choice = std::get_if<EnumValue>(&like)) return ParseEnum(*choice->Type, text);
    return std::nullopt;
}

}  // namespace Kivra::Engine
