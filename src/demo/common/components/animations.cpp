/*
 * Animates the opacity or the scale of a node with a tween and reports the progress through
 * events. Each component keeps the id of its current tween in _tween, which its CancelAnimation
 * empties. State is changed before the starting event is raised, so a listener sees the new state
 * and may stop or reverse the animation at once.
 */
#include "demo/common/components/animations.h"

#include <stdexcept>

#include "demo/common/core/component_logging.h"
#include "engine/reflection/members.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/element.h"

namespace Kivra::UI::Components {

using namespace Engine;

void SimpleFade::Describe(Members& members) {
    members.Field("State", &SimpleFade::State);
    members.Field("Duration", &SimpleFade::Duration);
    members.Field("Type", &SimpleFade::Type);
    members.Field("InitializeOnAwake", &SimpleFade::InitializeOnAwake);
}

void SimpleFade::Awake() {
    // FadeIn ends at 1, so the node begins at 1 - 1 = 0; FadeOut begins at 1. Without the flag,
    // the first fade starts from the opacity that the node has.
    if (InitializeOnAwake == Common::BooleanFlag::True) Alpha() = 1 - FinalAlpha();
}

void SimpleFade::StartAnimation() {
    if (State == AnimationStateType::Running) return;
    // Read before State changes: Alpha() throws when there is nothing to fade, and the component
    // must not be left Running then.
    const float from = Alpha();
    Common::LogMessage(*this, "StartingAnimation");
    State = AnimationStateType::Running;
    // Started before anybody hears of it, so that a listener can stop it.
    _tween = StartTween(*this, from, FinalAlpha(),
                        {.Duration = Duration, .OnComplete = [this] { AnimationComplete.Invoke(); }},
                        [this](float alpha) { Alpha() = alpha; });
    AnimationStarting.Invoke();
}

void SimpleFade::StopAnimation() {
    if (State == AnimationStateType::Stopped) return;
    Common::LogMessage(*this, "StoppingAnimation");
    // A fade in that is stopped at 0.4 starts from 0.4 the next time, and takes the full Duration
    // for the rest.
    State = AnimationStateType::Stopped;
    CancelAnimation();
}

void SimpleFade::CancelAnimation() { CancelTween(*this, std::exchange(_tween, {})); }

// Looks the component up at every call, so each step of a tween writes to the canvas group if
// there is one by then, even if the fade began on the graphic.
float& SimpleFade::Alpha() {
    if (const Ref<CanvasGroup> group = GetNode().GetComponent<CanvasGroup>()) return group->Alpha;
    return GetNode().GetComponent<Graphic>()->Tint.a;
}

void SimplePopup::Describe(Members& members) {
    members.Field("Duration", &SimplePopup::Duration);
    members.Field("State", &SimplePopup::State);
    members.Field("ShowingEase", &SimplePopup::ShowingEase);
    members.Field("HidingEase", &SimplePopup::HidingEase);
}

void SimplePopup::Awake() {
    // The two tests cover all four states, so only a value outside the enum is refused. A popup
    // that starts as Showing gets its full scale at once, without a tween or an event.
    if (!IsShown() && !IsHidden()) {
        throw Common::Exception<std::invalid_argument>(*this, "no starting scale is mapped to current state: {0}",
                                                       State);
    }
    GetNode().SetLocalScale(IsShown() ? kOne : kZero);
}

void SimplePopup::Show() {
    // Hiding counts as hidden, so a popup can be turned round while it shrinks. A second Show() is
    // ignored.
    if (!IsHidden()) return;
    Animate(WindowStateType::Showing);
    Events.Showing.Invoke();
}

void SimplePopup::Hide() {
    if (!IsShown()) return;
    Animate(WindowStateType::Hiding);
    Events.Hiding.Invoke();
}

void SimplePopup::CancelAnimation() { CancelTween(*this, std::exchange(_tween, {})); }

void SimplePopup::Animate(WindowStateType state) {
    const bool shows = state == WindowStateType::Showing;
    Common::LogMessage(*this, shows ? "Showing" : "Hiding");
    // Without this, the interrupted tween would go on setting the scale against the new one, and
    // would raise its own completion event.
    CancelAnimation();
    State = state;
    const TweenOptions options{.Duration = Duration,
                               .Curve = shows ? ShowingEase : HidingEase,
                               .OnComplete = [this, shows] { (shows ? Events.Visible : Events.Hidden).Invoke(); }};
    // Starts from the present scale: a popup interrupted at 0.3 shrinks from 0.3 to 0 without a
    // jump.
    _tween = StartTween(*this, GetNode().LocalScale(), shows ? kOne : kZero, options,
                        [this](const Vec3& scale) { GetNode().SetLocalScale(scale); });
}

}  // namespace Kivra::UI::Components
