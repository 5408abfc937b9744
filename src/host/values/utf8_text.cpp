#include "host/values/utf8_text.h"

#include <cstddef>

namespace Kivra {
namespace {

/// What a first byte promises: the length of its sequence (0 when it starts none) and the range of
/// the second byte, which is what rules out overlong forms, surrogates and values above U+10FFFF.
struct Sequence {
    std::size_t Length;
    int Low = 0x80;
    int High = 0xBF;
};

Sequence SequenceOf(unsigned char first) {
    if (first < 0x80) return {1};
    if (first < 0xC2 || first > 0xF4) return {0};
    if (first < 0xE0) return {2};
    if (first < 0xF0) return {3, first == 0xE0 ? 0xA0 : 0x80, first == 0xED ? 0x9F : 0xBF};
    return {4, first == 0xF0 ? 0x90 : 0x80, first == 0xF4 ? 0x8F : 0xBF};
}

}  // namespace

std::string ToValidUtf8(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        Sequence sequence = SequenceOf(static_cast<unsigned char>(bytes[0]));
        std::size_t taken = 1;
        for (; taken < sequence.Length && taken < bytes.size(); ++taken) {
            const auto next = static_cast<unsigned char>(bytes[taken]);
            if (next < sequence.Low || next > sequence.High) break;
            sequence = {sequence.Length};
        }
        text += taken == sequence.Length ? bytes.substr(0, taken) : "\uFFFD";
        bytes.remove_prefix(taken);
    }
    return text;
}

}  // namespace Kivra
