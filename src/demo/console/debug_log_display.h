#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "demo/common/components/pointer_capture.h"
#include "engine/core/log.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/canvas_text.h"

namespace Kivra::Tavro::Editing {

namespace FindColorName {

/// As a colour tag takes it.
std::string_view Perform(Engine::LogType type);

}  // namespace FindColorName

/// The log console: the newest lines of the engine's log, newest first, behind three filters. It stores lines from
/// when it wakes, whether or not it is shown, and builds its text only while it is enabled and something has changed.
///
/// Lines arrive on any thread; everything else is for the main thread. Both their number and their length are bounded.
class DebugLogDisplay final : public Engine::Component {
public:
    /// A longer message, or a longer trace, is cut.
    static constexpr std::size_t kMaxPartBytes = 1000;

    struct Message {
        /// Stamps it with the time of day.
        Message(std::string_view condition, std::string_view stacktrace, Engine::LogType type);
        Message(Engine::LogType type, std::string text) : Type(type), Text(std::move(text)) {}

        const std::string& ToString() const { return Text; }

        Engine::LogType Type;
        /// With its colour tags.
        std::string Text;
    };

    static void Describe(Engine::Members& members);

    /// Any thread.
    void HandleIncomingMessage(std::string_view condition, std::string_view stacktrace, Engine::LogType type);
    /// Leaves the text alone when nothing has changed since the last time.
    void RefreshLogText();
    void ClearLog();
    /// No filter shows asserts and exceptions.
    bool IsDisplayed(Engine::LogType type) const;

    /// Seconds between two looks for new lines.
    float ShowDelay = 0.1f;
    /// The most lines shown, and the lines that a trim keeps.
    int ShowMax = 20;
    /// One line more than this causes a trim. A change of either limit counts from the next refresh.
    int MaxCachedMessageCount = 1000;
    Engine::Ref<Engine::RichText> Output;
    /// The filters; each has an image on its node.
    Engine::Ref<Touch::CapturePointerClick> Info;
    Engine::Ref<Touch::CapturePointerClick> Warning;
    Engine::Ref<Touch::CapturePointerClick> Error;
    Engine::Ref<Touch::CapturePointerClick> ClearButton;
    Engine::Color OnColor = Engine::kGreen;
    Engine::Color OffColor = Engine::kRed;
    /// The view that the text is in.
    Engine::Ref<Engine::ScrollView> ScrollRect;

private:
    void Awake() override;
    void OnEnable() override { _redrawing = StartRoutine(ShowMessages()); }
    void OnDisable() override { StopRoutine(_redrawing); }
    void OnDestroy() override { _listening.Cancel(); }

    Engine::Routine ShowMessages();
    void AddFilter(Touch::CapturePointerClick& button, bool& flag);
    void OnToggleFilter(Touch::CapturePointerClick& button, bool& flag);
    /// These two with the lock held.
    void AdoptLimits();
    void BuildText();

    std::mutex _mutex;
    // Under the lock.
    std::vector<Message> _messages;
    std::size_t _capacity = 0;
    std::size_t _keptByTrim = 0;
    /// The count would not tell, since a trim may bring it back to what it was.
    bool _hasChanged = false;

    bool _showInfo = true;
    bool _showWarning = true;
    bool _showError = true;
    std::string _builder;
    Engine::RoutineId _redrawing{};
    Engine::Subscription _listening;
};

}  // namespace Kivra::Tavro::Editing
