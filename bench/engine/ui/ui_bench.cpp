/*
 * Measures what a user interface costs while it is hidden, while it is stepped without being
 * drawn, and while it is turned into draw items. Each benchmark builds its own Panels, whose
 * constructor fills a scene with widgets, and then repeats a step or a paint on it. The counters
 * set that work against a scene without panels, or take the change in a running count across the
 * loop.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/device/devices.h"
#include "engine/device/input.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/ui/builders.h"
#include "support/measure.h"

namespace Kivra::Engine {
namespace {

constexpr int kRepeats = 20'000;

/// A scrolling editor of fifty rows and a console of forty lines, under a mouse that rests on them.
struct Panels {
    Panels() {
        Node& editor = Ui::AddScrollView(Screen.GetNode(), "Editor", UiPlace::Column(0, 0.5f)).Content->GetNode();
        for (int i = 0; i < 50; ++i) {
            Node& row = Ui::AddImage(editor, "Row", Ui::kRow, Theme::kCard).GetNode();
            Ui::AddLabel(row, "Label", fmt::format("NameOfTheSetting{}", i), UiPlace::Column(0, 0.6f));
            Ui::AddTextInput(row, "Input", "0.25", UiPlace::Column(0.6f, 1));
        }
        for (int i = 0; i < 40; ++i) {
            Console.Text +=
                fmt::format("<color=orange>12:00:{:02}: Something has happened that is worth a line</color>\n", i);
        }
        ThisInput()->MoveMouse({100, 100});
    }

    // The members are built in this order before the constructor's body runs: the input device is
    // installed before the body moves the mouse, and Screen exists before Console is put on it.
    // Destruction runs backwards, so the scene goes before the subscription.
    Subscription Mouse = InstallDevice<Input>(std::make_shared<Input>());
    Scene World;
    Camera& Eye = CreateMainCamera(World);
    Canvas& Screen = Ui::AddScreenCanvas(World.CreateNode("Root"), "Screen");
    RichText& Console = Ui::AddParagraph(Screen.GetNode(), "Console", "");
};

/// The floor is the same scene without its panels.
void FrameWithHiddenPanels(benchmark::State& state) {
    Panels panels;
    panels.Screen.GetNode().SetActive(false);
    const auto step = [&] { panels.World.Step(); };
    for (auto _ : state) step();

    // The hidden panels are timed first, because the floor is reached by destroying them. One
    // untimed step follows the removal, so that work left over from it stays out of the mean.
    const double hidden = Bench::SecondsPerCall(kRepeats, step);
    panels.Screen.GetNode().DestroyImmediate();
    step();
    state.counters["to_floor"] = hidden / Bench::SecondsPerCall(kRepeats, step);
}
BENCHMARK(FrameWithHiddenPanels);

/// The panels are shown, pointed at and written to, but nothing draws them.
void FrameWithUndrawnPanels(benchmark::State& state) {
    Panels panels;
    const int fonts = Font::LoadedCount();
    for (auto _ : state) {
        // The text ends in a line break, code 10, which this turns into 11 and back. It differs
        // from one frame to the next while its length stays the same.
        panels.Console.Text.back() ^= 1;
        panels.World.Step();
    }
    state.counters["fonts_loaded"] = Font::LoadedCount() - fonts;
}
BENCHMARK(FrameWithUndrawnPanels)->Unit(benchmark::kMicrosecond);

/// From the nodes to the triangles, with the console's text the same in every picture (0) or never the same (1).
void PaintPanels(benchmark::State& state) {
    Panels panels;
    const View view{panels.Eye, ViewKind::Screen, ScreenSize(), kIdentity, kIdentity, kZero, kAllLayers};
    DrawList list;
    const auto paint = [&] {
        list.Begin(view);
        panels.Screen.Draw(list);
    };
    const auto layouts = [&] { return panels.Console.Layout(static_cast<float>(view.Size.x)).Revision(); };
    paint();

    const auto layoutsBefore = layouts();
    const auto allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        panels.Console.Text.back() ^= static_cast<char>(state.range(0));
        paint();
    }
    const auto perPicture = [](std::uint64_t count) {
        return benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
    };
    // Read before layouts() is called again, so that anything that call allocates stays out of the
    // count.
    const auto allocations = Bench::AllocationCount() - allocationsBefore;
    state.counters["allocations"] = perPicture(allocations);
    state.counters["layouts"] = perPicture(layouts() - layoutsBefore);
    state.counters["draw_calls"] = static_cast<double>(list.Items().size());
}
BENCHMARK(PaintPanels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kivra::Engine
