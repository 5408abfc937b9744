#pragma once

#include <typeinfo>

#include "engine/core/ref.h"

namespace Kivra::Engine {

class Members;

namespace Detail {
const ClassInfo& RegisterClass(const std::type_info& type, void (*describe)(Members&));
}

/// The table of a class that has a `static void Describe(Members&)`, its own or inherited. Built on first use.
template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo& info = Detail::RegisterClass(typeid(T), &T::Describe);
    return info;
}

}  // namespace Kivra::Engine
