/*
 * Tries the small components of the demo library, mostly on one node of a bare scene. Record()
 * turns events into names in the heard list, so a test can compare what was raised and in which
 * order after stepping the scene by chosen times. Other results are read from the node's
 * transform, its texts or the captured log. Several tests go on using the same node and list, so
 * later expectations build on the steps before them.
 */
#include <gmock/gmock.h>

#include "demo/common/components/animations.h"
#include "demo/common/components/constraints.h"
#include "demo/common/components/flow.h"
#include "demo/common/components/pointer_capture.h"
#include "demo/common/components/small_components.h"
#include "demo/common/components/text_output.h"
#include "engine/core/application.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas/canvas_group.h"
#include "scene_services/anchors/anchor_service.h"
#include "support/engine/log_capture.h"
#include "support/engine/near.h"
#include "support/ui/desk.h"

namespace Kivra::Common {
namespace {

using namespace Engine;
using namespace Constraints;
using namespace UI::Components;
using namespace UI::Textual;
using testing::ElementsAre;
using Testing::Near;

class LibraryComponents : public testing::Test {
protected:
    void Record(StageEventClass& event, const std::string& name) {
        // The listener writes into the fixture, so the fixture has to outlive the event.
        event.AddListener([this, name] { heard.push_back(name); });
    }

    // Declared before the scene and thus destroyed after it, so events and log lines from the
    // scene's end still find their place.
    std::vector<std::string> heard;
    Testing::LogCapture log;
    Scene scene;
    Node& node = scene.CreateNode("Thing");
};

TEST_F(LibraryComponents, ConstraintsCopyOnlyTheChosenAxes) {
    Node& source = scene.CreateNode("Source", {1, 2, 3});
    source.SetRotation(FromEuler({10, 20, 30}));
    source.SetLocalScale({4, 5, 6});
    const auto follow = [&](VectorConstraint& constraint) {
        constraint.Source = source;
        constraint.Target = VectorConstraints::X | VectorConstraints::Z;
    };
    node.AddComponent<ConstrainPosition>(follow);
    node.AddComponent<ConstrainRotation>(follow);
    node.AddComponent<ConstrainScale>(follow);
    Node& watcher = scene.CreateNode("Watcher", {1, 2, 9});
    watcher.AddComponent<LookAtTarget>().Target = source;
    scene.Step();
    // Y is not chosen, so the node keeps its own values there: 0 for place and turn, 1 for scale.
    EXPECT_TRUE(Near(node.LocalToWorld(), Trs({1, 0, 3}, FromEuler({10, 0, 30}), {4, 1, 6})));
    // The watcher stands at z = 9 and the source at z = 3, so it has to look backwards.
    EXPECT_TRUE(Near(watcher.Forward(), -kForward));

    source.DestroyImmediate();
    // Without its source, a constraint does nothing and does not complain.
    scene.Step();
    EXPECT_THAT(log.Failures(), testing::IsEmpty());
}

TEST_F(LibraryComponents, ANodeFollowsTheFirstAnchorWhileThereIsOne) {
    node.AddComponent<ConstrainToWorldAnchor>();
    EXPECT_EQ(log.Count("ConstrainTransform::Setting: Type=Position, Rotation [Thing]"), 1);
    // There is no anchor service yet, and the node has to put up with that.
    scene.Step();
    auto& anchors = scene.CreateNode("Anchors").AddComponent<Stage::SDK::AnchorService>();
    anchors.AnchorVisualization = scene.CreateBlueprint("Anchor");
    // The expected scale stays 1, which shows that only place and turn are copied from the anchor.
    anchors.AnchorVisualization->SetLocalScale(Vec3(3));
    anchors.Create("first", "", {1, 2, 3}, AngleAxis(90, kUp), false);
    scene.Step();
    anchors.Clear();
    scene.Step();
    // The anchor is gone by now, but the node stays where it was last put.
    EXPECT_TRUE(Near(node.LocalToWorld(), Trs({1, 2, 3}, AngleAxis(90, kUp))));
}

TEST_F(LibraryComponents, ATimerDropsItsOvershootAndPhaseEventsComeOnceUnlessTheyPersist) {
    auto& timer = node.AddComponent<Flow::TimedEvent>([](auto& added) { added.Interval = 1; });
    Record(timer.OnTriggered, "tick");
    // 2.5 s hold two and a half intervals but raise one tick, and the 1.5 s left over are dropped.
    // The 0.75 s after that are therefore not enough for another.
    for (const double seconds : {2.5, 0.75}) scene.Step(seconds);
    EXPECT_THAT(heard, ElementsAre("tick"));
    timer.SingleUse = BooleanFlag::True;
    // 0.75 + 0.25 reach the interval once more. As the timer is now for single use, the 5 s that
    // follow raise nothing.
    for (const double seconds : {0.25, 5.0}) scene.Step(seconds);
    // Includes the tick from above, as the list has not been emptied until now.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("tick", "tick"));

    for (const BooleanFlag persist : {BooleanFlag::False, BooleanFlag::True}) {
        node.AddComponent<Flow::ComponentEvent>([&](Flow::ComponentEvent& event) {
            event.Phase = Flow::ComponentEvent::PhaseType::OnDisable;
            event.Persist = persist;
            Record(event.PhaseStarted, persist == BooleanFlag::True ? "always" : "once");
        });
    }
    ActiveToggle& toggle = node.AddComponent<ActiveToggle>();
    // Off, on, off: the node is disabled twice, and only the persisting event is raised again the
    // second time.
    for (int i = 0; i < 3; ++i) {
        toggle.Toggle();
        scene.Step();
    }
    EXPECT_THAT(heard, ElementsAre("once", "always", "always"));
}

TEST_F(LibraryComponents, ATimedClickHoldsOnePointerAndForgetsACancelledOne) {
    auto& click = node.AddComponent<Touch::CaptureTimedClick>();
    click.Timeframe = 0.5f;
    Record(click.Clicked, "clicked");
    Record(click.Failed, "failed");
    Pointer first, second;
    second.Id = PointerId{2};
    // Held for 0.25 s it is a click; at 0.5 s, the whole timeframe, it is already too late. The
    // second pointer goes down and up in between and must neither end nor restart the press.
    for (const double seconds : {0.25, 0.5}) {
        click.OnPointerDown(first);
        scene.Step(seconds);
        click.OnPointerDown(second);
        click.OnPointerUp(second);
        click.OnPointerUp(first);
    }
    click.OnPointerDown(first);
    // Ends the press without raising Clicked or Failed.
    click.OnPointerCancel(first);
    EXPECT_FALSE(click.IsPressing());
    EXPECT_THAT(heard, ElementsAre("clicked", "failed"));
}

TEST_F(LibraryComponents, TheMouseAndTheEscapeKeyRaiseTheirEvents) {
    Testing::Desk desk(scene);
    Node& screen = Ui::AddScreenCanvas(node, "Screen").GetNode();
    Node& panel = Ui::AddPanel(screen, "Panel").GetNode();
    Node& input = Ui::AddTextInput(screen, "Input", "").GetNode();
    Record(panel.AddComponent<Touch::CapturePointerDown>().Pressed, "down");
    Record(panel.AddComponent<Touch::CapturePointerUp>().Released, "up");
    Record(panel.AddComponent<Touch::CapturePointerClick>().Clicked, "click");
    Record(node.AddComponent<QuitOnEscape>().QuitRequested, "quit");
    desk.Click(panel);
    // Puts the input into editing, so the first Escape goes to the edit and only the next one asks
    // to quit.
    desk.Click(input);
    desk.Tap(Key::Escape);
    EXPECT_FALSE(scene.IsQuitRequested()) << "that one only abandoned the edit";
    desk.Tap(Key::Escape);
    EXPECT_TRUE(scene.IsQuitRequested());
    EXPECT_THAT(heard, ElementsAre("down", "up", "click", "quit"));
}

TEST_F(LibraryComponents, AFadeRunsOnceUntilItIsStopped) {
    const UiImage& image = node.AddComponent<UiImage>();
    auto& fade = node.AddComponent<SimpleFade>([](SimpleFade& added) {
        added.Duration = 1;
        added.InitializeOnAwake = BooleanFlag::True;
    });
    Record(fade.AnimationStarting, "starting");
    Record(fade.AnimationComplete, "complete");
    // Starting again neither restarts a running fade, which goes on from 0.5 to 1, nor one that
    // has finished.
    for (const float alpha : {0.5f, 1.0f, 1.0f}) {
        fade.StartAnimation();
        scene.Step(0.5);
        EXPECT_FLOAT_EQ(image.Tint.a, alpha);
    }
    EXPECT_THAT(heard, ElementsAre("starting", "complete"));

    const CanvasGroup& group = node.AddComponent<CanvasGroup>();
    // A finished fade has to be stopped before it can be started again.
    fade.StopAnimation();
    fade.Type = FadeType::FadeOut;
    fade.StartAnimation();
    // With a canvas group on the node, the fade works on that and leaves the image alone: 1 - 0.25
    // = 0.75. Once stopped, it stays there.
    scene.Step(0.25);
    fade.StopAnimation();
    scene.Step(1);
    EXPECT_FLOAT_EQ(group.Alpha, 0.75f);
    EXPECT_FLOAT_EQ(image.Tint.a, 1);
    // With neither a group nor an image there is nothing to fade.
    EXPECT_THROW(scene.CreateNode("Bare").AddComponent<SimpleFade>().StartAnimation(), NullReferenceError);
}

TEST_F(LibraryComponents, APopupTurnsBackFromWhereItIs) {
    auto& popup = node.AddComponent<SimplePopup>([](SimplePopup& added) { added.Duration = 1; });
    Record(popup.Events.Showing, "showing");
    Record(popup.Events.Visible, "visible");
    Record(popup.Events.Hiding, "hiding");
    Record(popup.Events.Hidden, "hidden");
    popup.Show();
    scene.Step(0.5);
    // Already showing, so this raises no second event.
    popup.Show();
    popup.Hide();
    scene.Step(0.5);
    // Hiding starts from the size reached, 0.5, and takes the full second, so half of it is left
    // after 0.5 s.
    EXPECT_TRUE(Near(node.LocalScale(), Vec3(0.25f)));
    scene.Step(0.5);
    // The popup never reached its full size, so "visible" is missing.
    EXPECT_THAT(heard, ElementsAre("showing", "hiding", "hidden"));
    EXPECT_EQ(popup.State, WindowStateType::Hiding);

    node.AddComponent<SimplePopup>([](SimplePopup& added) { added.State = WindowStateType{9}; });
    EXPECT_EQ(log.Count("no starting scale is mapped to current state: 9"), 1);
}

TEST_F(LibraryComponents, DisplaysWriteToTheTextOnTheirNode) {
    node.AddComponent<FramerateDisplay>();
    scene.Step();
    // Both lines come from a display whose node has no text yet.
    EXPECT_THAT(log.Failures(), ElementsAre("FramerateDisplay::no recognized text component was found! [Thing]",
                                            "NullReferenceError: no recognized text component was found!"));

    // Each display is added right after the text it should write to. It has to keep that one,
    // although the node gets further texts later.
    const RichText& rich = node.AddComponent<RichText>();
    node.AddComponent<ApplicationNameDisplay>();
    const WorldText& world = node.AddComponent<WorldText>();
    node.AddComponent<ApplicationVersionDisplay>();
    const PlainText& plain = node.AddComponent<PlainText>();
    node.AddComponent<FramerateDisplay>();
    const FramerateCounter& counter = node.AddComponent<FramerateCounter>();
    // Enough frames, 3.3 s of them, for the measured rate to settle.
    for (int i = 0; i < 200; ++i) scene.Step(1.0 / 60);
    EXPECT_EQ(rich.Text, Application::ProductName());
    EXPECT_EQ(world.Text, Application::Version());
    EXPECT_EQ(plain.Text, "60fps\t[16.7ms]");
    // Compared in milliseconds: 1000 / 60 = 16.67.
    EXPECT_NEAR(counter.SecondsPerFrame, 16.67, 0.01);
}

TEST_F(LibraryComponents, SomeNodesDoNotSurviveTheStart) {
    // Held by Ref, which turns false when its target is destroyed; a plain reference would dangle
    // after the step.
    const Ref<Node> helper = scene.CreateNode("Helper").AddComponent<EditorOnly>().GetNode();
    const Ref<Component> disabler = node.AddComponent<DisableOnAwake>();
    scene.Step();
    // The helper goes as a whole node. The disabler removes just itself, after switching its node
    // off.
    EXPECT_FALSE(helper || disabler || node.IsActive());
}

}  // namespace
}  // namespace Kivra::Common
