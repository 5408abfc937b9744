#pragma once

#include <string>
#include <typeinfo>

namespace Kivra::Engine {

/// The name of a class as it is declared, without its namespaces, enclosing classes and template arguments.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Kivra::Engine
