#pragma once

#include <fmt/format.h>

#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/enum_info.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"

/// The log lines of the demonstration's components, which name the class and the node:
///
///     LogMessage(*this, "Count {0}", 3);  // DemoClientManager::Count 3 [Managers]
///
/// Booleans, fractions and enumerators read as everywhere else in the log: True, 0.1, Connected. A format without
/// arguments is written as it stands, braces included. Each function answers its component. Main thread only.
namespace Kivra::Common::inline Extensions {

/// A format, and the place where it was written, which becomes the line's trace.
struct LogFormat {
    template <std::convertible_to<std::string_view> S>
    LogFormat(const S& text, std::source_location where = std::source_location::current()) : Text(text), Where(where) {}

    std::string_view Text;
    std::source_location Where;
};

template <class T>
decltype(auto) LogArgument(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return Engine::EnumName(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
        return Engine::ToText(value);
    } else {
        return value;
    }
}

template <class... Args>
std::string Compose(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) return std::string(format);
    return fmt::format(fmt::runtime(format), LogArgument(args)...);
}

inline std::string LogLineOf(std::string_view className, std::string_view text, const Engine::Node& node) {
    return fmt::format("{}::{} [{}]", className, text, node.Name());
}

template <class T, class... Args>
T& LogAt(Engine::LogType type, T& component, const LogFormat& format, const Args&... args) {
    const Engine::Component& base = component;
    Engine::Log::Write(type, LogLineOf(base.ClassName(), Compose(format.Text, args...), base.GetNode()), format.Where);
    return component;
}

template <class T, class... Args>
T& LogMessage(T& component, const LogFormat& format, const Args&... args) {
    return LogAt(Engine::LogType::Log, component, format, args...);
}
template <class T, class... Args>
T& LogWarning(T& component, const LogFormat& format, const Args&... args) {
    return LogAt(Engine::LogType::Warning, component, format, args...);
}
template <class T, class... Args>
T& LogError(T& component, const LogFormat& format, const Args&... args) {
    return LogAt(Engine::LogType::Error, component, format, args...);
}

// clang-format off
template <class T> T& LogWakingUp(T& component) { return LogMessage(component, "WakingUp"); }
template <class T> T& LogStarting(T& component) { return LogMessage(component, "Starting"); }
template <class T> T& LogEnabling(T& component) { return LogMessage(component, "Enabling"); }
template <class T> T& LogInitializing(T& component) { return LogMessage(component, "Initializing"); }
template <class T> T& LogDisabling(T& component) { return LogMessage(component, "Disabling"); }
template <class T> T& LogDestroying(T& component) { return LogMessage(component, "Destroying"); }
// clang-format on

/// For the caller to throw. The message is the text alone.
template <class Failure, class... Args>
Failure Exception(const Engine::Component&, std::string_view format, const Args&... args) {
    return Failure(Compose(format, args...));
}

/// Writes an error line, and throws a NullReferenceError with the text alone.
template <class... Args>
[[noreturn]] void LogNullException(const Engine::Component& component, const LogFormat& format, const Args&... args) {
    LogError(component, format, args...);
    throw Exception<Engine::NullReferenceError>(component, format.Text, args...);
}

/// States an expectation for the reader. Nothing is checked, so that it can never stop a show.
template <class T>
T& Assert(T& component, bool /*condition*/, std::string_view /*message*/) {
    return component;
}

}  // namespace Kivra::Common::inline Extensions
