#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace Kivra::Engine {

/// Names a started tween. The value-initialised id names none.
enum class TweenId : std::uint64_t {};

struct TweenOptions {
    /// Seconds, each way. A tween without a positive duration completes at its first update, ping-pong or not.
    float Duration = 0;
    Ease Curve = Ease::Linear;
    /// Retraces its way after arriving, and so on for ever.
    bool IsPingPong = false;
    /// Once, after the final value has been applied. Not for a tween that is cancelled.
    std::function<void()> OnComplete;
};

/// Calls `apply` with the eased share of the change in every frame, between the updates and the late updates.
///
/// The tween goes on while its owner is disabled or inactive, so that it never leaves a value half way. It ends when
/// the owner is destroyed, so its callbacks may capture the owner, and when one of them throws. They may start and
/// cancel tweens, their own included.
TweenId StartTween(Component& owner, TweenOptions options, std::function<void(float)> apply);

/// The same from one number or vector to another, arriving exactly:
///
///     _tween = StartTween(*this, node.LocalScale(), kOne, {.Duration = 0.3f, .Curve = Ease::OutBack},
///                         [this](const Vec3& scale) { GetNode().SetLocalScale(scale); });
template <class T, class Apply>
TweenId StartTween(Component& owner, T from, T to, TweenOptions options, Apply apply) {
    return StartTween(owner, std::move(options),
                      [from, to, apply = std::move(apply)](float share) { apply(from * (1 - share) + to * share); });
}

/// Leaves the value where it is. Nothing happens for a tween that has ended.
void CancelTween(Component& owner, TweenId id);

}  // namespace Kivra::Engine
