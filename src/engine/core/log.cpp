#include "engine/core/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>

#include "engine/core/event.h"
#include "engine/core/type_name.h"

namespace Kivra::Engine {
namespace {

struct Listeners {
    /// Held for the whole of a delivery, which is what lets a subscription wait for one.
    std::recursive_mutex Mutex;
    Event<const LogLine&> Written;
    bool IsDelivering = false;
};

Listeners& TheListeners() {
    // Never destroyed: threads and static destructors may log while the process exits.
    static auto* const listeners = new Listeners;
    return *listeners;
}

std::string TraceOf(const std::source_location& where) {
    const std::string_view path = where.file_name();
    return fmt::format("at {}:{}", path.substr(path.rfind('/') + 1), where.line());
}

}  // namespace

void Log::Write(LogType type, std::string_view text, std::source_location where) {
    Listeners& listeners = TheListeners();
    const std::string trace = TraceOf(where);
    const std::lock_guard lock(listeners.Mutex);
    if (listeners.IsDelivering) return;
    if (listeners.Written.IsEmpty()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return;
    }
    listeners.IsDelivering = true;
    listeners.Written.Raise({type, text, trace});
    listeners.IsDelivering = false;
}

void Log::Info(std::string_view text, std::source_location where) { Write(LogType::Log, text, where); }
void Log::Warning(std::string_view text, std::source_location where) { Write(LogType::Warning, text, where); }
void Log::Error(std::string_view text, std::source_location where) { Write(LogType::Error, text, where); }

void Log::Exception(const std::exception_ptr& failure, std::source_location where) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Write(LogType::Exception, fmt::format("{}: {}", ShortTypeName(typeid(error)), error.what()), where);
    } catch (...) {
        Write(LogType::Exception, MessageOf(failure), where);
    }
}

Subscription Log::Listen(std::function<void(const LogLine&)> listener) {
    const ListenerId id = TheListeners().Written.Add([listener = std::move(listener)](const LogLine& line) {
        // A failing listener has nowhere to report to, and must not fail the writer or the other listeners.
        RunGuarded([&] { listener(line); });
    });
    return Subscription([id] {
        const std::lock_guard lock(TheListeners().Mutex);
        TheListeners().Written.Remove(id);
    });
}

std::string MessageOf(const std::exception_ptr& failure) {
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown failure.";
    }
}

}  // namespace Kivra::Engine
