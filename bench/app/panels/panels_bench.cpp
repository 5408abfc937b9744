/*
 * Times a frame of a scene that holds the debug panel, first hidden and then open on one tab. Both
 * benchmarks build the scene through one fixture, whose constructor loads it and runs three steps,
 * so loading stays out of the timings. The hidden case is set against a second scene without the
 * panel; the open case also fills a draw list and counts text layouts.
 */
#include <benchmark/benchmark.h>

#include "app/characters/blueprints.h"
#include "app/panels/debug_panel.h"
#include "characters/consumer/skeleton_consumer.h"
#include "engine/core/log.h"
#include "engine/device/input.h"
#include "engine/render/draw_list.h"
#include "engine/ui/builders.h"
#include "support/measure.h"

namespace Kivra::App {
namespace {

using namespace Engine;

/// A camera and a skeleton consumer, with the debug panel or without.
struct Headset {
    explicit Headset(bool hasPanel) {
        World.Load([&] {
            auto& consumer = World.CreateNode("SkeletonConsumer").AddComponent<Stage::SDK::SkeletonConsumer>();
            for (const Ref<Node>& blueprint : CreateCharacterBlueprints(World)) {
                consumer.CharacterBlueprints.push_back(blueprint->GetComponent<Stage::SDK::KivraCharacter>());
            }
            if (hasPanel) AddDebugPanel(World);
        });
        for (int i = 0; i < 3; ++i) World.Step();
    }

    // Members are built in this order: the listener is in place before the scene exists and
    // outlives it, and the camera needs World. The constructor body, which loads the scene, runs
    // after all three.
    Subscription Quiet = Log::Listen([](const LogLine&) {});
    Scene World;
    Camera& Eye = CreateMainCamera(World);
};

/// The floor is the same scene without the panel.
void FrameWithHiddenDebugPanel(benchmark::State& state) {
    constexpr int kRepeats = 200'000;
    Headset bare(false);
    const double floor = Bench::SecondsPerCall(kRepeats, [&] { bare.World.Step(); });
    Headset headset(true);
    // Read after the panel has been built, so the counter shows fonts loaded by later frames and
    // not those of the setup.
    const int fonts = Font::LoadedCount();
    for (auto _ : state) headset.World.Step();
    const double hidden = Bench::SecondsPerCall(kRepeats, [&] { headset.World.Step(); });
    state.counters["to_floor"] = hidden / floor;
    // With a floor of 1.0 µs and 1.2 µs for the hidden panel, to_floor is 1.2 and added_ns is 200.
    state.counters["added_ns"] = (hidden - floor) * 1e9;
    state.counters["fonts_loaded"] = Font::LoadedCount() - fonts;
}
BENCHMARK(FrameWithHiddenDebugPanel);

/// One frame of an open page, up to its triangles, and how many texts that lays out anew.
void FrameWithOpenPage(benchmark::State& state, const char* tab, bool isLogging) {
    Headset headset(true);
    Node& panel = *headset.World.Find("DebugPanel", Search::IncludeInactive);
    // Must come before the tab is looked up, because that search does not ask for inactive nodes.
    panel.SetActive(true);
    headset.World.Find(tab)->GetComponent<Button>()->Clicked.Raise();
    const View view{headset.Eye, ViewKind::Screen, ScreenSize(), kIdentity, kIdentity, kZero, kAllLayers};
    Canvas& canvas = *panel.FindComponent<Canvas>();
    DrawList list;
    const auto frame = [&] {
        if (isLogging) Log::Info("Something has happened that is worth a line");
        headset.World.Step();
        list.Begin(view);
        canvas.Draw(list);
    };
    // Sums the layout revisions of the panel's texts, each asked for at its present width so that
    // the question itself does not call for a different layout. The difference of two sums is the
    // number of new layouts between them.
    const auto layouts = [&] {
        double sum = 0;
        for (const Ref<CanvasText>& text : panel.FindComponents<CanvasText>()) {
            const float width = text->GetNode().GetComponent<UiRect>()->Area().Width();
            sum += static_cast<double>(text->Layout(width).Revision());
        }
        return sum;
    };
    // Settles the page before the first sum; with logging on, this also writes 200 lines.
    for (int i = 0; i < 200; ++i) frame();

    const double before = layouts();
    for (auto _ : state) frame();
    state.counters["layouts"] = benchmark::Counter(layouts() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(FrameWithOpenPage, settings, "SettingsTab", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameWithOpenPage, information, "InformationTab", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameWithOpenPage, quiet_log, "LogTab", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameWithOpenPage, busy_log, "LogTab", true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kivra::App
