/*
 * Recognises a colour tag at the very start of a text and reports its colour and its length in
 * bytes. ReadColorTag checks the fixed parts and cuts out the value, which ParseColor takes as hex
 * digits or looks up by name.
 */
#include "engine/ui/text/color_tags.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace Kivra::Engine {
namespace {

constexpr std::string_view kOpening = "<color=";
constexpr std::string_view kClosing = "</color>";
// Only its size is used: 10 characters, counting the closing bracket. A longer colour name would
// need a longer literal.
constexpr std::string_view kLongestValue = "#rrggbbaa>";

constexpr std::pair<std::string_view, Color> kNamedColors[] = {
    {"black", kBlack}, {"blue", kBlue},   {"green", kGreen},   {"orange", {1, 0.65f, 0}},
    {"red", kRed},     {"white", kWhite}, {"yellow", kYellow},
};

std::optional<Color> ParseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::uint32_t rgba = 0;
    const char* const end = digits.data() + digits.size();
    // Parsing stops at the first character that is no hex digit, so anything short of the end is
    // refused.
    if (std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
    // Six digits become opaque: ff8000 turns into ff8000ff, whose green is 0x80 / 255, about 0.5.
    if (digits.size() == 6) rgba = rgba << 8 | 0xFF;
    const auto channel = [rgba](int shift) { return static_cast<float>(rgba >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Color> ParseColor(std::string_view value) {
    if (value.starts_with('#')) return ParseHex(value.substr(1));
    for (const auto& [name, color] : kNamedColors) {
        if (name == value) return color;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ColorTag> ReadColorTag(std::string_view text) {
    if (text.starts_with(kClosing)) return ColorTag{std::nullopt, kClosing.size()};
    if (!text.starts_with(kOpening)) return std::nullopt;

    // Looking no further than a value can reach keeps a text full of unclosed tags linear.
    const std::string_view rest = text.substr(kOpening.size(), kLongestValue.size());
    const std::size_t end = rest.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    const std::optional<Color> color = ParseColor(rest.substr(0, end));
    if (!color) return std::nullopt;
    // For <color=red> this is 7 + 3 + 1 = 11.
    return ColorTag{color, kOpening.size() + end + 1};
}

}  // namespace Kivra::Engine
