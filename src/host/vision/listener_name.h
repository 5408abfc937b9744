#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/ref.h"
#include "engine/core/type_name.h"

namespace Kivra::Stage::SDK {

/// How a listener appears in the log: the name of its class, or nothing when there is none. Main thread.
template <typename Listener>
std::string ListenerName(const Engine::Ref<Listener>& listener) {
    const Listener* object = listener.Get();
    return object ? Engine::ShortTypeName(typeid(*object)) : "";
}

}  // namespace Kivra::Stage::SDK
