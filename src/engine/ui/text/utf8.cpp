#include "engine/ui/text/utf8.h"

#include <algorithm>
#include <bit>

namespace Kivra::Engine {
namespace {

constexpr std::size_t kLongestSequence = 4;
/// By sequence length: anything smaller has a shorter form, and must use it.
constexpr char32_t kSmallestCode[] = {0, 0, 0x80, 0x800, 0x10000};

bool IsCharacter(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

}  // namespace

DecodedCharacter DecodeUtf8(std::string_view text) {
    constexpr DecodedCharacter kInvalid{kReplacementCharacter, 1};
    const auto lead = static_cast<unsigned char>(text.front());
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0) return {lead, 1};
    if (length == 1 || length > kLongestSequence || length > text.size()) return kInvalid;

    char32_t code = lead & (0x7Fu >> length);
    for (const unsigned char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return kInvalid;
        code = code << 6 | (byte & 0x3F);
    }
    return code >= kSmallestCode[length] && IsCharacter(code) ? DecodedCharacter{code, length} : kInvalid;
}

std::size_t PreviousCharacter(std::string_view text, std::size_t offset) {
    for (std::size_t length = std::min(offset, kLongestSequence); length > 0; --length) {
        if (DecodeUtf8(text.substr(offset - length, length)).Length == length) return offset - length;
    }
    return 0;
}

std::size_t NextCharacter(std::string_view text, std::size_t offset) {
    return offset < text.size() ? offset + DecodeUtf8(text.substr(offset)).Length : text.size();
}

}  // namespace Kivra::Engine
