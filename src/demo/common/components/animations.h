#pragma once

#include "demo/common/core/enums.h"
#include "demo/common/core/stage_event.h"
#include "engine/tween/tween.h"

namespace Kivra::UI::Components {

enum class FadeFlags { None = 0, IgnoreOwner = 1 };
enum class FadeType { FadeIn, FadeOut };
enum class AnimationStateType { Stopped, Running };
enum class WindowStateType { Hidden, Showing, Visible, Hiding };

/// True when the two share a flag.
constexpr bool Contains(FadeFlags current, FadeFlags other) {
    return (static_cast<int>(current) & static_cast<int>(other)) != 0;
}

/// Fades its node's canvas group, or without one its node's graphic.
class SimpleFade final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// Does nothing while Running, which a fade remains when it is complete: stop it before the next one. Throws
    /// NullReferenceError on a node with nothing to fade.
    void StartAnimation();
    void StopAnimation();
    /// Leaves the opacity, and the state, as they are.
    void CancelAnimation();

    AnimationStateType State = AnimationStateType::Stopped;
    /// Seconds.
    float Duration = 0;
    FadeType Type = FadeType::FadeIn;
    /// Begins at the opposite of the opacity that it fades to.
    Common::BooleanFlag InitializeOnAwake = Common::BooleanFlag::False;
    Common::StageEventClass AnimationStarting;
    Common::StageEventClass AnimationComplete;

private:
    void Awake() override;

    float& Alpha();
    float FinalAlpha() const { return Type == FadeType::FadeIn ? 1.0f : 0.0f; }

    Engine::TweenId _tween{};
};

/// Grows its node from nothing to its full size, and shrinks it again. Either may interrupt the other.
class SimplePopup final : public Engine::Component {
public:
    struct EventContainer {
        Common::StageEventClass Visible;
        Common::StageEventClass Showing;
        Common::StageEventClass Hidden;
        Common::StageEventClass Hiding;
    };

    static void Describe(Engine::Members& members);

    void Show();
    void Hide();
    void CancelAnimation();

    /// Seconds.
    float Duration = 0;
    /// Stays Showing or Hiding when an animation is complete; only the events tell.
    WindowStateType State = WindowStateType::Hidden;
    Engine::Ease ShowingEase = Engine::Ease::Linear;
    Engine::Ease HidingEase = Engine::Ease::Linear;
    EventContainer Events;

private:
    void Awake() override;

    bool IsShown() const { return State == WindowStateType::Showing || State == WindowStateType::Visible; }
    bool IsHidden() const { return State == WindowStateType::Hiding || State == WindowStateType::Hidden; }
    void Animate(WindowStateType state);

    Engine::TweenId _tween{};
};

}  // namespace Kivra::UI::Components
