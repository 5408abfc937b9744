/*
 * Turns log lines into timestamped text on a descriptor and folds repeats. Receive writes a new
 * line at once and queues it in _recent with its deadline; a line still in _repeats only raises
 * its count there. WriteDueCounts retires expired lines from the front and reports their counts.
 * Receive and Flush take _mutex before calling the helpers, which do not lock.
 */
#include "app/launch/terminal_log.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <unistd.h>

#include <cerrno>

namespace Kivra::App {
namespace {

// Counted from the first appearance; repeats do not extend it, so _recent stays sorted by
// deadline.
constexpr std::chrono::seconds kFoldingTime{1};

std::string_view LevelOf(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Log:
            return "Info";
        case Engine::LogType::Warning:
            return "Warning";
        case Engine::LogType::Exception:
            return "Exception";
        default:
            return "Error";
    }
}

}  // namespace

// The duplicate closes on exec, so started programs do not inherit it. _subscription is declared
// last, so the mutex and containers exist before a line can arrive.
TerminalLog::TerminalLog(int descriptor)
    : _descriptor(fcntl(descriptor, F_DUPFD_CLOEXEC, 0)),
      _subscription(Engine::Log::Listen([this](const Engine::LogLine& line) { Receive(line); })) {}

TerminalLog::~TerminalLog() {
    _subscription.Cancel();
    // The greatest time makes every deadline due, so held counts are written before the descriptor
    // closes.
    Flush(Clock::time_point::max());
    close(_descriptor);
}

void TerminalLog::Flush(Clock::time_point now) {
    const std::lock_guard lock(_mutex);
    WriteDueCounts(now);
}

void TerminalLog::Receive(const Engine::LogLine& line) {
    std::string text = fmt::format("[{}] {}", LevelOf(line.Type), line.Text);
    const std::lock_guard lock(_mutex);
    // Read under the lock, so that threads queue their deadlines in ascending order.
    const Clock::time_point now = Clock::now();
    // Retiring first lets an expired line count as new: written at 0 s, repeated at 0.4 and 0.9
    // and back at 1.2, it gives "(and 2 more)" and is then written afresh.
    WriteDueCounts(now);
    if (const auto repeats = _repeats.find(text); repeats != _repeats.end()) {
        ++repeats->second;
        return;
    }
    Write(text);
    _recent.push_back({std::move(text), now + kFoldingTime});
    // The key views the string inside the deque, not the moved-from `text`. Adding at the back and
    // removing at the front leave the other elements in place.
    _repeats.emplace(_recent.back().Line, 0);
}

void TerminalLog::WriteDueCounts(Clock::time_point now) {
    for (; !_recent.empty() && _recent.front().FoldsUntil <= now; _recent.pop_front()) {
        const std::string& line = _recent.front().Line;
        // Taken out before pop_front destroys the string that the key views.
        const int repeats = _repeats.extract(line).mapped();
        if (repeats > 0) Write(fmt::format("{} (and {} more)", line, repeats));
    }
}

void TerminalLog::Write(std::string_view line) const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::string text =
        fmt::format("{:%H:%M:%S}.{:03} {}\n", fmt::localtime(system_clock::to_time_t(now)), millisecond, line);
    // write may accept only part of the text, so the loop goes on with the remainder.
    for (std::string_view rest = text; !rest.empty();) {
        const ssize_t written = write(_descriptor, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        // A terminal that has gone away must not end the show.
        if (written <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace Kivra::App
