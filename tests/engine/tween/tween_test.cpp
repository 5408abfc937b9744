/*
 * Steps tweens through a scene and compares the exact list of values they hand to their callbacks.
 * The fixture's Start appends each value to one vector and -1 on completion, so a single
 * comparison shows the values, their order and how often the tween completed. Time moves only
 * through Step, a quarter of a second per count.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/enum_info.h"
#include "engine/scene/scene.h"
#include "support/engine/log_capture.h"

namespace Kivra::Engine {
namespace {

using testing::ElementsAre;

struct Owner : Component {};

struct TweenTest : testing::Test {
    /// From 10 to 20, into `values`; completion is recorded as -1.
    TweenId Start(TweenOptions options) {
        options.OnComplete = [this] { values.push_back(-1); };
        return StartTween(owner, 10.0f, 20.0f, options, [this](float value) { values.push_back(value); });
    }
    void Step(int count) {
        for (int i = 0; i < count; ++i) scene.Step(0.25);
    }

    Scene scene;
    Owner& owner = scene.CreateNode("owner").AddComponent<Owner>();
    std::vector<float> values;
};

TEST(EaseTest, EveryCurveRunsFromZeroToOneWithoutAJump) {
    for (const auto& [name, number] : EnumInfoOf<Ease>().Entries) {
        const auto ease = static_cast<Ease>(number);
        EXPECT_EQ(Evaluate(ease, 0), 0) << name;
        EXPECT_EQ(Evaluate(ease, 1), 1) << name;
        for (float t = 0; t < 1; t += 0.005f) ASSERT_NEAR(Evaluate(ease, t), Evaluate(ease, t + 0.005f), 0.03f) << name;
        if (ease != Ease::Linear) {
            // A quarter of the way in, curves named In... lag behind the straight line and the
            // others are level with it or ahead.
            EXPECT_EQ(Evaluate(ease, 0.25f) < 0.25f, name.starts_with("In")) << name;
        }
    }
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.58f), 1.1f, 0.001f);
}

TEST_F(TweenTest, ArrivesExactlyAndCompletesOnceEvenOnAnInactiveNode) {
    Start({.Duration = 0.5f, .Curve = Ease::InQuad});
    owner.GetNode().SetActive(false);
    Step(4);
    // Half way through, InQuad gives 0.5 * 0.5, so the value is 10 + 10 * 0.25 = 12.5. The two
    // steps left over add nothing.
    EXPECT_THAT(values, ElementsAre(12.5f, 20, -1));
}

TEST_F(TweenTest, WithoutADurationItCompletesAtOnce) {
    for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Start({.Duration = duration, .IsPingPong = true});
        Step(2);
        EXPECT_THAT(std::exchange(values, {}), ElementsAre(20, -1)) << duration;
    }
}

TEST_F(TweenTest, PingPongGoesOnUntilCancelledOrItsOwnerIsGone) {
    const TweenId id = Start({.Duration = 0.5f, .IsPingPong = true});
    Step(6);
    CancelTween(owner, id);
    Step(2);
    EXPECT_THAT(std::exchange(values, {}), ElementsAre(15, 20, 15, 10, 15, 20));

    Start({.Duration = 0.5f});
    owner.Destroy();
    // The destroyed owner still lets one value through, 15 at half time; then the tween stops
    // without completing.
    Step(3);
    EXPECT_THAT(values, ElementsAre(15));
}

TEST_F(TweenTest, CallbacksMayStartCancelAndThrow) {
    const Testing::LogCapture log;
    TweenId victim{};
    StartTween(owner, {.Duration = 9}, [](float) { throw std::runtime_error("broken"); });
    const auto next = [&] {
        // These change the set of tweens while it is being stepped. None of the hundred may report
        // a value, nor may the victim, which was started after the tween that cancels it.
        for (int i = 0; i < 100; ++i) CancelTween(owner, Start({}));
        CancelTween(owner, victim);
        Start({.Duration = 0.5f});
    };
    StartTween(owner, {.OnComplete = next}, [](float) {});
    victim = Start({});
    Step(4);
    EXPECT_THAT(values, ElementsAre(15, 20, -1));
    EXPECT_EQ(log.Count("broken"), 1);
}

}  // namespace
}  // namespace Kivra::Engine
