#include "engine/core/enum_info.h"

#include <algorithm>
#include <cctype>

namespace Kivra::Engine {

std::string EnumInfo::NameOf(std::int32_t value) const {
    const auto entry = std::ranges::find(Entries, value, &Entry::Value);
    return entry == Entries.end() ? std::to_string(value) : std::string(entry->Name);
}

std::optional<std::int32_t> EnumInfo::ValueOf(std::string_view name) const {
    const auto entry = std::ranges::find(Entries, name, &Entry::Name);
    return entry == Entries.end() ? std::nullopt : std::optional(entry->Value);
}

bool EnumInfo::IsDefined(std::int32_t value) const {
    return std::ranges::find(Entries, value, &Entry::Value) != Entries.end();
}

bool EnumInfo::Allows(std::int32_t value) const {
    if (!IsFlags) return IsDefined(value);
    std::int32_t declared = 0;
    for (const Entry& entry : Entries) declared |= entry.Value;
    return value >= 0 && (value & ~declared) == 0;
}

EnumInfo Detail::ReadEnum(std::string name, std::initializer_list<const char*> signatures) {
    EnumInfo info{.Name = std::move(name)};
    std::int32_t value = kFirstEnumValue;
    for (std::string_view signature : signatures) {
        // "... Value = Kivra::Mode::Uniform]" for an enumerator, "... Value = (Kivra::Mode)7]" otherwise.
        signature = signature.substr(0, signature.rfind(']'));
        const std::string_view word = signature.substr(signature.find_last_of(" :)") + 1);
        if (std::isalpha(static_cast<unsigned char>(word.front()))) info.Entries.push_back({word, value});
        ++value;
    }
    return info;
}

}  // namespace Kivra::Engine
