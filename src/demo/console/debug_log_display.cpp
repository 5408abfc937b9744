/*
 * Gathers log lines from any thread into a bounded list and turns the newest of them into one
 * coloured text on the main thread. HandleIncomingMessage stores a line and sets _hasChanged; the
 * routine in ShowMessages, a filter click or ClearLog then leads to RefreshLogText, which rebuilds
 * the text if that flag is set. _mutex guards the list, the flag and the two adopted limits. It is
 * not recursive, so it must be released before RefreshLogText is called.
 */
#include "demo/console/debug_log_display.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <chrono>

#include "engine/reflection/members.h"
#include "engine/ui/graphics/images.h"
#include "engine/ui/text/utf8.h"

namespace Kivra::Tavro::Editing {
namespace {

using namespace Engine;

constexpr std::string_view kSeparator = "\n---------------------------------------------------------\n";

/// "03/05/2024 14:07:09" and then the milliseconds.
std::string TimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    return fmt::format("{:%m/%d/%Y %H:%M:%S}{:03}", fmt::localtime(system_clock::to_time_t(now)),
                       duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
}

// Cuts between characters, not inside one: if a two-byte character starts at byte 999 it would end
// at 1001, so the text stops at 999 and the dots follow. The loop relies on the text being longer
// than the limit, which the first test ensures.
std::string Shortened(std::string_view text) {
    if (text.size() <= DebugLogDisplay::kMaxPartBytes) return std::string(text);
    std::size_t end = 0;
    while (NextCharacter(text, end) <= DebugLogDisplay::kMaxPartBytes) end = NextCharacter(text, end);
    return std::string(text.substr(0, end)) + "...";
}

void Paint(const Component& button, const Color& color) { button.GetNode().GetComponent<UiImage>()->Tint = color; }

}  // namespace

std::string_view FindColorName::Perform(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
            return "red";
        case LogType::Assert:
            return "green";
        case LogType::Warning:
            return "orange";
        default:
            return "white";
    }
}

// The tags go on after the cut, so the closing one is kept. A plain line drops its trace: "Ready"
// becomes "<color=white>03/05/2024 14:07:09042: Ready</color>".
DebugLogDisplay::Message::Message(std::string_view condition, std::string_view stacktrace, LogType type)
    : Message(type, fmt::format("<color={}>{}: {}{}</color>", FindColorName::Perform(type), TimeStamp(),
                                Shortened(condition), type == LogType::Log ? "" : "\n" + Shortened(stacktrace))) {}

void DebugLogDisplay::Describe(Members& members) {
    members.Field("ShowDelay", &DebugLogDisplay::ShowDelay);
    members.Field("ShowMax", &DebugLogDisplay::ShowMax);
    members.Field("MaxCachedMessageCount", &DebugLogDisplay::MaxCachedMessageCount);
    members.Field("Output", &DebugLogDisplay::Output);
    members.Field("Info", &DebugLogDisplay::Info);
    members.Field("Warning", &DebugLogDisplay::Warning);
    members.Field("Error", &DebugLogDisplay::Error);
    members.Field("ClearButton", &DebugLogDisplay::ClearButton);
    members.Field("OnColor", &DebugLogDisplay::OnColor);
    members.Field("OffColor", &DebugLogDisplay::OffColor);
    members.Field("ScrollRect", &DebugLogDisplay::ScrollRect);
}

void DebugLogDisplay::Awake() {
    {
        const std::lock_guard lock(_mutex);
        // Both limits are 0 until this has run, and a line that came in then would be trimmed at
        // once, so it precedes the listening.
        AdoptLimits();
    }
    // The callback holds a bare this, so the subscription is kept for OnDestroy to cancel.
    _listening = Log::Listen([this](const LogLine& line) { HandleIncomingMessage(line.Text, line.Trace, line.Type); });
    AddFilter(*Info, _showInfo);
    AddFilter(*Warning, _showWarning);
    AddFilter(*Error, _showError);
    ClearButton->Clicked.AddListener(this, &DebugLogDisplay::ClearLog);
}

void DebugLogDisplay::HandleIncomingMessage(std::string_view condition, std::string_view stacktrace, LogType type) {
    const std::lock_guard lock(_mutex);
    _messages.emplace_back(condition, stacktrace, type);
    if (_messages.size() > _capacity) {
        // With the default limits the 1001st line leaves just the newest 20, so the next trim is
        // 981 lines away. _keptByTrim is at most _capacity, which keeps the iterator inside the
        // list.
        _messages.erase(_messages.begin(), _messages.end() - static_cast<std::ptrdiff_t>(_keptByTrim));
    }
    _hasChanged = true;
}

void DebugLogDisplay::RefreshLogText() {
    {
        const std::lock_guard lock(_mutex);
        // Done before the early return, so that trimming follows new limits even when there is
        // nothing to redraw.
        AdoptLimits();
        if (!std::exchange(_hasChanged, false)) return;
        BuildText();
    }
    // Only the main thread uses _builder, so the lock is already released and logging threads need
    // not wait for this.
    Output->Text = _builder;
}

void DebugLogDisplay::ClearLog() {
    {
        const std::lock_guard lock(_mutex);
        _messages.clear();
        _hasChanged = true;
    }
    RefreshLogText();
}

bool DebugLogDisplay::IsDisplayed(LogType type) const {
    return (type == LogType::Log && _showInfo) || (type == LogType::Warning && _showWarning) ||
           (type == LogType::Error && _showError);
}

Routine DebugLogDisplay::ShowMessages() {
    for (;;) {
        co_await Seconds{ShowDelay};
        RefreshLogText();
    }
}

void DebugLogDisplay::AddFilter(Touch::CapturePointerClick& button, bool& flag) {
    button.Clicked.AddListener(this, [this, &button, &flag] { OnToggleFilter(button, flag); });
    Paint(button, OnColor);
}

void DebugLogDisplay::OnToggleFilter(Touch::CapturePointerClick& button, bool& flag) {
    flag = !flag;
    Paint(button, flag ? OnColor : OffColor);
    {
        const std::lock_guard lock(_mutex);
        // No line has arrived, but without the flag the refresh below would return early and the
        // filter would seem dead.
        _hasChanged = true;
    }
    RefreshLogText();
}

// Logging threads read these copies, not the public fields that the main thread may be changing. A
// negative limit counts as 0, and a ShowMax of 50 with a cache of 30 becomes 30.
void DebugLogDisplay::AdoptLimits() {
    _capacity = static_cast<std::size_t>(std::max(MaxCachedMessageCount, 0));
    _keptByTrim = std::min(static_cast<std::size_t>(std::max(ShowMax, 0)), _capacity);
}

void DebugLogDisplay::BuildText() {
    _builder.clear();
    std::size_t shown = 0;
    // Lines that a filter hides do not count, so the walk goes on past them to older ones.
    for (auto message = _messages.rbegin(); message != _messages.rend() && shown < _keptByTrim; ++message) {
        if (!IsDisplayed(message->Type)) continue;
        _builder.append(message->Text).append(kSeparator);
        ++shown;
    }
}

}  // namespace Kivra::Tavro::Editing
