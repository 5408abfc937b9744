#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Values as people and remote scripts read and type them. The decimal point is a dot whatever the locale.
namespace Kivra::Engine {

/// "True" or "False".
std::string ToText(bool value);
/// At most 7 significant digits: 0.1, 15, 1.234568, 1E-05; or NaN, Infinity, -Infinity.
std::string ToText(float value);
/// The same with 15 digits.
std::string ToText(double value);

std::string_view TrimBlanks(std::string_view text);
/// Lowers the ASCII letters.
std::string ToLower(std::string_view text);

// The parsers allow surrounding blanks, and answer nothing unless the whole text is a value that fits the type.

/// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);
/// Decimal digits with an optional sign.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
/// A finite decimal number with an optional sign, fraction and exponent.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace Kivra::Engine
