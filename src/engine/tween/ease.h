#pragma once

namespace Kivra::Engine {

/// How a tween spreads its change over its time. In starts slowly and Out ends slowly; the Back curves overshoot.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

/// The share of the change at that share of the time: exactly 0 up to the start, and exactly 1 from the end on.
float Evaluate(Ease ease, float time);

}  // namespace Kivra::Engine
