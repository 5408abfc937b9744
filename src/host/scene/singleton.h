#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {
namespace Detail {

void LogAs(const std::type_info& type, std::string_view text);
void LogErrorAs(const std::type_info& type, std::string_view text, std::string_view caller);

}  // namespace Detail

/// The base of a component `T` that a scene has one of.
template <class T>
class Singleton : public Engine::Component {
public:
    /// The one constructed last; empty before that, and once it has been destroyed. Main thread only: take the handle
    /// there, and other threads may keep and copy it.
    static Engine::Ref<T> Instance() { return static_cast<T*>(_instance.Get()); }

protected:
    Singleton() { _instance = this; }

    /// Both write to the host's log under the name of the class. Any thread.
    static void Log(std::string_view text) { Detail::LogAs(typeid(T), text); }
    static void LogError(std::string_view text, std::string_view caller = __builtin_FUNCTION()) {
        Detail::LogErrorAs(typeid(T), text, caller);
    }

private:
    // Not a Ref<T>, because the object is not a T yet when it is published.
    static inline Engine::Ref<Engine::Component> _instance;
};

}  // namespace Kivra::Stage::SDK
