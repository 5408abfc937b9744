#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Kivra::Engine {

std::string ShortTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name;
    int templateDepth = 0;
    for (const char c : std::string_view(demangled ? demangled.get() : type.name())) {
        if (c == '<') ++templateDepth;
        if (templateDepth == 0) name += c;
        if (templateDepth == 0 && c == ':') name.clear();
        if (c == '>') --templateDepth;
    }
    return name;
}

}  // namespace Kivra::Engine
