#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace Kivra::App {

/// Writes the engine's log to a descriptor, line by line and unbuffered, for as long as it exists.
///
/// Some components write the same lines in every frame. A line that comes again within a second is only counted, and
/// the count is written when that second is over.
class TerminalLog {
public:
    using Clock = std::chrono::steady_clock;

    /// Keeps a duplicate of `descriptor`, so the lines still arrive after standard output has been redirected.
    explicit TerminalLog(int descriptor);
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;
    ~TerminalLog();

    /// Writes the counts that are due by `now`. Call it now and then, or a count waits for the next line.
    void Flush(Clock::time_point now = Clock::now());

private:
    struct Recent {
        std::string Line;
        Clock::time_point FoldsUntil;
    };

    void Receive(const Engine::LogLine& line);
    void WriteDueCounts(Clock::time_point now);
    void Write(std::string_view line) const;

    int _descriptor;
    std::mutex _mutex;
    /// The lines of the last second, oldest first, and how often each has been held back since.
    std::deque<Recent> _recent;
    std::unordered_map<std::string_view, int> _repeats;
    Engine::Subscription _subscription;
};

}  // namespace Kivra::App
