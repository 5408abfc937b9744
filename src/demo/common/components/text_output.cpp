/*
 * Finds the text on a node and lets the displays write to it through one interface. Awake chooses
 * the writer and then calls Initialize, where the name and the version are written once.
 * FramerateDisplay instead gathers times in Update and writes in every LateUpdate.
 */
#include "demo/common/components/text_output.h"

#include <stdexcept>

#include "demo/common/core/component_logging.h"
#include "engine/core/application.h"
#include "engine/reflection/members.h"

namespace Kivra::UI::Textual {
namespace {

using namespace Engine;

std::unique_ptr<ITextOutputComponent> WriterOn(const Node& node) {
    // The order decides when a node has several texts: PlainText wins over WorldText, and that
    // over RichText.
    if (const auto text = node.GetComponent<PlainText>()) return std::make_unique<TextUIOutput>(text);
    if (const auto text = node.GetComponent<WorldText>()) return std::make_unique<LettraOutput>(text);
    if (const auto text = node.GetComponent<RichText>()) return std::make_unique<LettraPlakatOutput>(text);
    return nullptr;
}

}  // namespace

ITextOutputComponent& TextOutputComponent::Output() const {
    if (!_output) ThrowNullReference(false);
    return *_output;
}

void TextOutputComponent::Awake() {
    _output = WriterOn(GetNode());
    if (!_output) {
        // Comes before the report, which ends Awake with a failure, so Initialize never runs
        // without an output.
        SetEnabled(false);
        Common::LogNullException(*this, "no recognized text component was found!");
    }
    Initialize();
}

void ApplicationNameDisplay::Initialize() { Output().SetText(Application::ProductName()); }

void ApplicationVersionDisplay::Initialize() { Output().SetText(Application::Version()); }

void FramerateDisplay::Describe(Members& members) { members.Field("Type", &FramerateDisplay::Type); }

void FramerateDisplay::LateUpdate() {
    // Checked in every frame, since Type is a public field that can change; the choice below would
    // treat an unknown value as DoubleLine.
    if (Type != OutputType::SingleLine && Type != OutputType::DoubleLine) {
        throw Common::Exception<std::logic_error>(*this, "output type {0} is not implemented", Type);
    }
    Output().SetText(fmt::format("{:.0f}fps{}[{:.1f}ms]", _frameTime.FramesPerSecond(),
                                 Type == OutputType::SingleLine ? '\t' : '\n', _frameTime.Milliseconds()));
}

}  // namespace Kivra::UI::Textual
