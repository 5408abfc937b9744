#include "support/engine/log_capture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Kivra::Testing {

using Engine::LogType;

LogCapture::LogCapture()
    : _subscription(Engine::Log::Listen([this](const Engine::LogLine& line) {
          const std::lock_guard lock(_mutex);
          _lines.emplace_back(line.Type, line.Text);
      })) {}

LogCapture::~LogCapture() {
    _subscription.Cancel();
    if (!testing::Test::HasFailure()) return;
    for (const auto& [type, text] : _lines) fmt::print(stderr, "log: {}\n", text);
}

std::vector<std::string> LogCapture::Lines(std::optional<LogType> type) const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> texts;
    for (const auto& line : _lines) {
        if (!type || line.first == *type) texts.push_back(line.second);
    }
    return texts;
}

std::vector<std::string> LogCapture::Failures() const {
    std::vector<std::string> texts = Lines(LogType::Error);
    std::ranges::move(Lines(LogType::Exception), std::back_inserter(texts));
    return texts;
}

int LogCapture::Count(std::string_view text) const {
    const auto contains = [text](const std::string& line) { return line.find(text) != std::string::npos; };
    return static_cast<int>(std::ranges::count_if(Lines(), contains));
}

void LogCapture::Clear() {
    const std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace Kivra::Testing
