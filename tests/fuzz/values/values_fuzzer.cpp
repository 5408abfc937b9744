// The input is what a remote caller sends as a member's value. It is read as every type that a member can have.

#include <span>
#include <stdexcept>
#include <utility>

#include "engine/core/enum_info.h"
#include "fuzz/require.h"
#include "host/values/raw_value.h"
#include "host/values/utf8_text.h"

namespace Kivra {
namespace {

using Engine::Value;
using Testing::Require;

// Two named values with a gap between them, so most numbers in the input match no name and still
// have to give a text.
enum class Mood { Calm, Wild = 7 };

void CheckText(const std::string& bytes) {
    const std::string text = std::get<std::string>(ConvertToType(bytes, std::string()));
    // The conversion has already mended invalid bytes, so a second mending must find nothing left
    // to change.
    Require(ToValidUtf8(text) == text, "mended text stays as it is");
    Require(ConvertToByteString(Value(text)) == text, "text travels as its bytes");
}

void CheckEnumeration(const std::string& bytes) {
    const Value like = Engine::EnumValue{&Engine::EnumInfoOf<Mood>(), 0};
    Require(!Engine::ValueToText(ConvertToType(bytes, like)).empty(), "any number has a text");
}

void CheckImage(const std::string& bytes, const Value& like) {
    const Value value = ConvertToType(bytes, like);
    Require(value.index() == like.index(), "the member keeps its type");
    // The text is thrown away. The call is there so that formatting runs on whatever bytes the
    // input holds.
    Engine::ValueToText(value);

    const std::string image = ConvertToByteString(value);
    std::string expected = bytes;
    // If the image has 4 bytes, an input of 6 is cut to its first 4, and an input of 1 is followed
    // by three zeros.
    expected.resize(image.size());
    Require(image == expected, "a value is the bytes it came from, cut or filled with zeros");
}

template <class T>
void Check(const std::string& bytes) {
    if constexpr (std::is_same_v<T, std::string>) {
        CheckText(bytes);
    } else if constexpr (std::is_same_v<T, Engine::EnumValue>) {
        CheckEnumeration(bytes);
    } else if constexpr (std::is_same_v<T, bool>) {
        Require(ConvertToType(bytes, false) == Value(!bytes.empty() && bytes[0] != 0), "a bool is its first byte");
    } else if constexpr (PlainArray<T> || (PlainValue<T> && !std::is_empty_v<T>)) {
        // Naming the type in place makes T the active alternative, which is what tells the
        // conversion the type to read.
        CheckImage(bytes, Value(std::in_place_type<T>));
    }
}

/// The first bytes also serve as a range in the input.
void CheckRange(const std::string& bytes) {
    // Zeros stand in for what a short input does not fill.
    std::ptrdiff_t range[2] = {};
    CopyFrom(range, bytes);
    try {
        // A start past the end, or a negative one turned into a huge unsigned number, makes substr
        // throw, and the handler below accepts that as a valid outcome.
        Require(ToByteString(GetRange(bytes, range[0], range[1])) == bytes.substr(range[0], range[1]),
                "a range is copied whole");
    } catch (const std::out_of_range&) {
    }
}

// The variant is passed only to deduce its list of types. A type added to Value is therefore
// visited without a change here.
template <class... Types>
void CheckAll(const std::string& bytes, const std::variant<Types...>&) {
    (Check<Types>(bytes), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const std::string bytes(data, size);
    CheckAll(bytes, Value());
    CheckRange(bytes);
    return 0;
}

}  // namespace Kivra
