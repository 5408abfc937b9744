#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Kivra::Testing {

/// Collects the engine's log, from every thread, for as long as it exists. Prints it when the test has failed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// The texts so far, of one type or of all.
    std::vector<std::string> Lines(std::optional<Engine::LogType> type = std::nullopt) const;
    /// The Error and Exception lines.
    std::vector<std::string> Failures() const;
    /// How many lines contain `text`.
    int Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Engine::LogType, std::string>> _lines;
    Engine::Subscription _subscription;
};

}  // namespace Kivra::Testing
