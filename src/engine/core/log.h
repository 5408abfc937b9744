#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/core/subscription.h"

namespace Kivra::Engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// One line of the log. The views last for the call that delivers it.
struct LogLine {
    LogType Type;
    std::string_view Text;
    /// Where the line was written, for people to read.
    std::string_view Trace;
};

/// The engine's log. Any thread may write to it. While nobody listens, lines go to standard error.
namespace Log {

void Write(LogType type, std::string_view text, std::source_location where = std::source_location::current());
void Info(std::string_view text, std::source_location where = std::source_location::current());
void Warning(std::string_view text, std::source_location where = std::source_location::current());
void Error(std::string_view text, std::source_location where = std::source_location::current());

/// Reports a failure that nobody handled, as its class and its message.
void Exception(const std::exception_ptr& failure, std::source_location where = std::source_location::current());

/// Hands every line to `listener`, on the thread that wrote it and one line at a time. Once the subscription has
/// ended, the listener is neither running nor called again. Lines that a listener itself writes are dropped.
Subscription Listen(std::function<void(const LogLine&)> listener);

}  // namespace Log

/// The message of a failure of any type.
std::string MessageOf(const std::exception_ptr& failure);

/// Runs `work` and logs what it throws. The engine calls foreign code through this, so that the frame goes on.
template <class Work>
void RunGuarded(Work&& work, std::source_location where = std::source_location::current()) {
    try {
        work();
    } catch (...) {
        Log::Exception(std::current_exception(), where);
    }
}

}  // namespace Kivra::Engine
