#pragma once

#include <string_view>

#include "demo/common/components/pointer_capture.h"
#include "engine/hands/interactable.h"
#include "engine/ui/canvas/ui_rect.h"
#include "engine/ui/graphics/canvas_text.h"

namespace Kivra::Tavro::UI {

/// A switch of a menu, which shows one of two faces. It only looks the part: a manager listens to its Clicker.
class ActivationButtonPanel final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    bool IsActive = false;
    Engine::Ref<Engine::Node> ActiveTarget;
    Engine::Ref<Engine::Node> InactiveTarget;

    /// That of its own node.
    Engine::Ref<Touch::CapturePointerClick> Clicker() const;

    ActivationButtonPanel& SetActivationState(bool isActive);
    /// Inverts the state, and each face on its own.
    void ToggleOther();
};

class ProgressBar final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// Scaled along x, about its pivot.
    Engine::Ref<Engine::UiRect> ProgressBarRect;
    Engine::Ref<Engine::CanvasText> ProgressText;

    /// 1 is done; what is not finite counts as 0. The label is `text`, then the whole percent.
    void SetProgress(float progress, std::string_view text);

private:
    void Awake() override;
};

/// Reports in the log what a fingertip does to an interactable.
class SelectionButton final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::Interactable> Source;
    Engine::ToolInputState ToolState = Engine::ToolInputState::Inactive;
    Engine::InteractableState InteractableState = Engine::InteractableState::Default;

private:
    void Awake() override;
    void Update() override;

    Engine::Ref<Engine::InteractableTool> _tool;
};

}  // namespace Kivra::Tavro::UI
