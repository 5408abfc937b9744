/*
 * Turns a share of a tween's time into a share of its change. Each family but Linear has one base
 * curve that starts slowly; Out runs it backwards, InOut joins half of each, and Evaluate answers
 * the ends itself before it picks one.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Kivra::Engine {
namespace {

using Curve = float (*)(float);

float Sine(float t) { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
// Dips below 0 first: at 0.5 it gives about -0.088, so a value backs away before it moves on.
float Back(float t) {
    constexpr float kTenPercentOvershoot = 1.70158f;
    return t * t * (t + kTenPercentOvershoot * (t - 1));
}

float Out(Curve in, float t) { return 1 - in(1 - t); }
// Quad at 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float Evaluate(Ease ease, float time) {
    // Negated so that NaN ends here too.
    if (!(time > 0)) return 0;
    if (time >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            break;
        case Ease::InSine:
            return Sine(time);
        case Ease::OutSine:
            return Out(Sine, time);
        case Ease::InOutSine:
            return InOut(Sine, time);
        case Ease::InQuad:
            return Quad(time);
        case Ease::OutQuad:
            return Out(Quad, time);
        case Ease::InOutQuad:
            return InOut(Quad, time);
        case Ease::InCubic:
            return Cubic(time);
        case Ease::OutCubic:
            return Out(Cubic, time);
        case Ease::InOutCubic:
            return InOut(Cubic, time);
        case Ease::InBack:
            return Back(time);
        case Ease::OutBack:
            return Out(Back, time);
        case Ease::InOutBack:
            return InOut(Back, time);
    }
    return time;
}

}  // namespace Kivra::Engine
