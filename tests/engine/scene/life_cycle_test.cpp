/*
 * Checks when components get their callbacks, and that the scene survives callbacks that destroy
 * things or throw. Probes write each callback into one text, and taking that text also empties it,
 * so each expectation covers what happened since the one before. LiveThrough runs a small family
 * through a whole life with one disturbance and then checks that nothing is left over. Routines
 * are driven by the same frames.
 */
#include <gmock/gmock.h>

#include "engine/scene/probe.h"
#include "support/engine/log_capture.h"

namespace Kivra::Engine {
namespace {

struct LifeCycle : testing::Test, ProbedScene {};

TEST_F(LifeCycle, CallbacksComeInOrder) {
    Node& node = scene.CreateNode("Node");
    Probe& probe = AddProbe(node);
    EXPECT_EQ(TakeCalls(), "Awake OnEnable");

    // Time for two fixed steps, both of which run before Update. The probe's routine begins in
    // Start and first waits for the end of the frame, so NextFrame is not reported yet.
    scene.Step(2 * kFixedStep);
    EXPECT_EQ(TakeCalls(), "Start FixedUpdate FixedUpdate Update LateUpdate EndOfFrame");

    // Disabling stops the update callbacks but not the routine, which still reports in the next
    // frame.
    probe.SetEnabled(false);
    scene.Step(kFixedStep);
    probe.SetEnabled(true);
    EXPECT_EQ(TakeCalls(), "OnDisable NextFrame EndOfFrame OnEnable");

    scene.SetPaused(true);
    scene.SetPaused(true);
    scene.SetPaused(false);
    scene.NotifyQuit();
    EXPECT_EQ(TakeCalls(), "Pause Resume Quit");

    node.Destroy();
    // No time passes, so there is no FixedUpdate, but the frame still runs to its end before the
    // destruction takes place.
    scene.Step(0);
    EXPECT_EQ(TakeCalls(), "Update NextFrame LateUpdate EndOfFrame OnDisable OnDestroy");
}

TEST_F(LifeCycle, AComponentWakesWhenItsNodeIsFirstActiveInTheHierarchy) {
    Node& off = scene.CreateNode("Off");
    off.SetActive(false);
    Node& child = off.CreateChild("Child");
    AddProbe(child);
    // A component that never woke gets no OnDestroy either.
    AddProbe(off.CreateChild("NeverWoken")).DestroyImmediate();
    scene.Step();
    EXPECT_EQ(TakeCalls(), "");

    child.SetParent(nullptr);
    scene.Step(0);
    child.SetParent(off);
    off.SetActive(true);
    scene.Step(0);
    // The routine ended with the deactivation, and Start does not come twice.
    EXPECT_EQ(TakeCalls(), "Awake OnEnable Start Update LateUpdate EndOfFrame OnDisable OnEnable Update LateUpdate");
}

TEST_F(LifeCycle, LoadHoldsCallbacksBackAndWakesAllBeforeEnablingAny) {
    scene.Load([&] {
        Node& parent = scene.CreateNode("Parent");
        AddProbe(parent.CreateChild("Child"), "a.");
        AddProbe(parent, "b.");
        AddProbe(parent, "c.").SetEnabled(false);
        Node& hidden = parent.CreateChild("Hidden");
        AddProbe(hidden, "d.");
        hidden.SetActive(false);
        EXPECT_EQ(calls, "");
    });
    // The order is that of adding, not of the tree: the child's probe comes before its parent's. A
    // disabled component still wakes, while one that is hidden by the end of the load does not.
    EXPECT_EQ(TakeCalls(), "a.Awake b.Awake c.Awake a.OnEnable b.OnEnable");
}

TEST_F(LifeCycle, FixedStepsKeepTheirRateAndCatchUpOnlySoFar) {
    int steps = 0;
    scene.CreateNode("Node").AddComponent<Probe>().Report = [&](Probe& probe, std::string_view callback) {
        if (callback != "FixedUpdate") return;
        ++steps;
        EXPECT_FLOAT_EQ(probe.Time().Delta, 0.02f);
    };
    // Ninety default frames make one second, or 50 steps of 0.02. A frame is shorter than a step,
    // so the remainder must be carried over for the count to come out.
    for (int frame = 0; frame < 90; ++frame) scene.Step();
    EXPECT_EQ(std::exchange(steps, 0), 50);

    // 60 seconds would need 3000 steps. The frame stops at 16, but its own Delta still tells the
    // full time.
    scene.Step(60);
    EXPECT_EQ(steps, 16);
    EXPECT_EQ(scene.Time().Delta, 60);
}

// Leaves out Resume and Quit, which LiveThrough does not bring about: its check that the mischief
// happened would fail for them.
constexpr std::string_view kCallbacks[] = {"Awake",      "OnEnable",   "Start", "FixedUpdate", "Update",   "NextFrame",
                                           "LateUpdate", "EndOfFrame", "Pause", "OnDisable",   "OnDestroy"};

/// Takes a family of probes through their whole life; the middle one does `mischief` in one callback.
void LiveThrough(std::string_view callback, const std::function<void(Probe&)>& mischief) {
    // Declared first and so destroyed last, after the locals that the reports refer to. All probes
    // must be gone by then.
    Scene scene;
    std::map<const Probe*, int> balance;
    bool hasHappened = false;
    Ref<Node> parent;
    scene.Load([&] {
        parent = scene.CreateNode("Parent");
        Node& middle = parent->CreateChild("Middle");
        for (Node* node : {parent.Get(), &middle, &middle.CreateChild("Child"), &parent->CreateChild("Sibling")}) {
            node->AddComponent<Probe>().Report = [&, isMiddle = node == &middle](Probe& probe, std::string_view name) {
                EXPECT_FALSE(probe.IsDestroyed()) << name;
                // Waking and enabling add one, disabling and destroying take one away, so a
                // complete life ends at zero. This is counted before the mischief, which may throw
                // or destroy the probe.
                balance[&probe] +=
                    (name == "Awake") + (name == "OnEnable") - (name == "OnDisable") - (name == "OnDestroy");
                // The exchange comes last, so just a matching callback uses up the single chance.
                if (isMiddle && name == callback && !std::exchange(hasHappened, true)) mischief(probe);
            };
        }
    });
    scene.Step(kFixedStep);
    // The routine first reports NextFrame in a second frame.
    scene.Step(kFixedStep);
    scene.SetPaused(true);
    // The mischief may have destroyed the root already. Otherwise this and the next step bring
    // OnDisable and OnDestroy, where mischief can still strike.
    if (parent) parent->Destroy();
    scene.Step(kFixedStep);

    EXPECT_TRUE(hasHappened);
    EXPECT_FALSE(scene.FindComponent<Probe>(Search::IncludeInactive));
    EXPECT_THAT(balance, testing::Each(testing::Pair(testing::_, 0)));
}

TEST(Mischief, AnyCallbackMayDestroyItsComponentItsNodeOrItsNeighbours) {
    // Child(0) and the search for "Sibling" would throw if those nodes were missing, and the log
    // would show it. They must therefore still be in place even while the middle one's OnDestroy
    // runs.
    const std::function<void(Probe&)> kinds[] = {
        [](Probe& probe) { probe.Destroy(); },
        [](Probe& probe) { probe.DestroyImmediate(); },
        [](Probe& probe) { probe.GetNode().DestroyImmediate(); },
        [](Probe& probe) { probe.GetNode().Root().DestroyImmediate(); },
        [](Probe& probe) { probe.GetNode().Child(0).DestroyImmediate(); },
        [](Probe& probe) { probe.GetNode().Root().Find("Sibling")->DestroyImmediate(); },
        [](Probe& probe) { probe.GetNode().Root().SetActive(false); },
    };
    const Testing::LogCapture log;
    for (const std::string_view callback : kCallbacks) {
        for (const auto& mischief : kinds) {
            SCOPED_TRACE(testing::Message() << callback << ", kind " << &mischief - kinds);
            LiveThrough(callback, mischief);
        }
    }
    EXPECT_THAT(log.Failures(), testing::IsEmpty());
}

TEST(Mischief, AnExceptionFromAnyCallbackIsLoggedAndTheFrameGoesOn) {
    for (const std::string_view callback : kCallbacks) {
        SCOPED_TRACE(callback);
        const Testing::LogCapture log;
        // The exception must neither leave the frame nor upset the balance of callbacks. The
        // mischief happens once, so just one line is logged.
        LiveThrough(callback, [](Probe&) { throw std::runtime_error("Broken"); });
        EXPECT_THAT(log.Lines(LogType::Exception), testing::ElementsAre("runtime_error: Broken"));
    }
}

class Waiter : public Component {
public:
    // The pointer is taken by value and so lives in the coroutine's frame. Its use count shows
    // whether that frame still exists.
    Routine WaitThenCount(float seconds, std::shared_ptr<int> count) {
        co_await Seconds{seconds};
        ++*count;
    }
};

TEST_F(LifeCycle, ARoutineWaitsInFrameTimeAndReleasesWhatItHoldsWhenStopped) {
    auto& waiter = scene.CreateNode("Node").AddComponent<Waiter>();
    const auto count = std::make_shared<int>(0);
    waiter.StartRoutine(waiter.WaitThenCount(0.4f, count));
    waiter.StopRoutine(waiter.StartRoutine(waiter.WaitThenCount(0.1f, count)));

    for (int frame = 0; frame < 3; ++frame) scene.Step(0.1);
    EXPECT_EQ(*count, 0);
    // The test and the waiting routine hold one each. The stopped routine has let go of its own,
    // and would otherwise have counted after 0.1 seconds.
    EXPECT_EQ(count.use_count(), 2);
    scene.Step(0.1);
    EXPECT_EQ(*count, 1);
}

}  // namespace
}  // namespace Kivra::Engine
