#pragma once

#include <memory>
#include <string_view>

#include "demo/common/data/smoothed_frame_time.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/canvas_text.h"
#include "engine/ui/graphics/world_text.h"

namespace Kivra::UI::Textual {

/// Writes to a text, whichever kind it is.
class ITextOutputComponent {
public:
    virtual ~ITextOutputComponent() = default;

    virtual void Clear() = 0;
    virtual void AddText(std::string_view text) = 0;
    virtual void SetText(std::string_view text) = 0;
};

/// Throws NullReferenceError once its text has been destroyed.
template <class Text>
class TextWriter final : public ITextOutputComponent {
public:
    explicit TextWriter(Engine::Ref<Text> target) : _target(std::move(target)) {}

    void Clear() override { _target->Text.clear(); }
    void AddText(std::string_view text) override { _target->Text += text; }
    void SetText(std::string_view text) override { _target->Text = text; }

private:
    Engine::Ref<Text> _target;
};

using TextUIOutput = TextWriter<Engine::PlainText>;
using LettraOutput = TextWriter<Engine::WorldText>;
using LettraPlakatOutput = TextWriter<Engine::RichText>;

/// The base of a display, which fills the text on its own node. Without a text there, its Awake fails and it is
/// disabled.
class TextOutputComponent : public Engine::Component {
public:
    /// Throws NullReferenceError until a text has been found.
    ITextOutputComponent& Output() const;

protected:
    /// Once the output has been found.
    virtual void Initialize() {}

private:
    void Awake() final;

    std::unique_ptr<ITextOutputComponent> _output;
};

class ApplicationNameDisplay final : public TextOutputComponent {
    void Initialize() override;
};

class ApplicationVersionDisplay final : public TextOutputComponent {
    void Initialize() override;
};

/// "60fps" and "[16.7ms]", side by side or one above the other.
class FramerateDisplay final : public TextOutputComponent {
public:
    enum class OutputType { SingleLine, DoubleLine };

    static void Describe(Engine::Members& members);

    OutputType Type = OutputType::SingleLine;

private:
    void Update() override { _frameTime.Add(Time().Delta); }
    void LateUpdate() override;

    Common::SmoothedFrameTime _frameTime;
};

}  // namespace Kivra::UI::Textual
