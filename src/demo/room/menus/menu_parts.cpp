#include "demo/room/menus/menu_parts.h"

#include <fmt/format.h>

#include <cmath>

#include "demo/common/core/component_logging.h"
#include "demo/common/extensions/node_extensions.h"
#include "engine/reflection/members.h"

namespace Kivra::Tavro::UI {

using namespace Common;
using namespace Engine;

void ActivationButtonPanel::Describe(Members& members) {
    members.Field("IsActive", &ActivationButtonPanel::IsActive);
    members.Field("ActiveTarget", &ActivationButtonPanel::ActiveTarget);
    members.Field("InactiveTarget", &ActivationButtonPanel::InactiveTarget);
}

Ref<Touch::CapturePointerClick> ActivationButtonPanel::Clicker() const {
    return GetNode().GetComponent<Touch::CapturePointerClick>();
}

ActivationButtonPanel& ActivationButtonPanel::SetActivationState(bool isActive) {
    IsActive = isActive;
    if (ActiveTarget) ActiveTarget->SetActive(isActive);
    if (InactiveTarget) InactiveTarget->SetActive(!isActive);
    return *this;
}

void ActivationButtonPanel::ToggleOther() {
    IsActive = !IsActive;
    if (ActiveTarget) ToggleActive(*ActiveTarget);
    if (InactiveTarget) ToggleActive(*InactiveTarget);
}

void ProgressBar::Describe(Members& members) {
    members.Field("ProgressBarRect", &ProgressBar::ProgressBarRect);
    members.Field("ProgressText", &ProgressBar::ProgressText);
}

void ProgressBar::Awake() {
    if (ProgressBarRect) SetLocalScaleX(ProgressBarRect->GetNode(), 0);
}

void ProgressBar::SetProgress(float progress, std::string_view text) {
    if (!std::isfinite(progress)) progress = 0;
    if (ProgressBarRect) SetLocalScaleX(ProgressBarRect->GetNode(), progress);
    // Adding zero turns -0 into 0.
    if (ProgressText) ProgressText->Text = fmt::format("{0}{1:.0f}%", text, std::trunc(progress * 100.0) + 0.0);
}

void SelectionButton::Describe(Members& members) {
    members.Field("Source", &SelectionButton::Source);
    members.Field("ToolState", &SelectionButton::ToolState);
    members.Field("InteractableState", &SelectionButton::InteractableState);
}

void SelectionButton::Awake() {
    Source->StateChanged.Add(this, [this](Engine::InteractableState state, const Ref<InteractableTool>& tool) {
        InteractableState = state;
        _tool = state == Engine::InteractableState::Default ? nullptr : tool;
        LogMessage(*this, "{0}", state);
    });
}

void SelectionButton::Update() {
    if (!_tool) return;
    ToolState = _tool->InputState();
    if (ToolState == ToolInputState::PrimaryInputUp) LogMessage(*this, "TOOL-STATE-UP");
}

}  // namespace Kivra::Tavro::UI
