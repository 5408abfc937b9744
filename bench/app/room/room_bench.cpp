// What the demonstration adds to a frame in which nothing is drawn.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/characters/blueprints.h"
#include "app/room/demonstration.h"
#include "characters/consumer/skeleton_consumer.h"
#include "devices/simulated/tracking/simulated_hands.h"
#include "engine/core/log.h"
#include "engine/device/devices.h"
#include "engine/render/camera.h"
#include "support/measure.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using AddDemonstration = void (*)(Scene&, int);

/// The camera and the consumer that the demonstration needs, and the demonstration if there is one.
void Load(Scene& scene, AddDemonstration addDemonstration) {
    scene.Load([&] {
        CreateMainCamera(scene, {0, 1.6f, -3});
        auto& consumer = scene.CreateNode("SkeletonConsumer").AddComponent<Stage::SDK::SkeletonConsumer>();
        for (const Ref<Node>& blueprint : CreateCharacterBlueprints(scene)) {
            consumer.CharacterBlueprints.push_back(blueprint->GetComponent<Stage::SDK::KivraCharacter>());
        }
        if (addDemonstration) addDemonstration(scene, 0);
    });
    for (int frame = 0; frame < 10; ++frame) scene.Step();
}

double SecondsPerFrame(AddDemonstration addDemonstration) {
    Scene scene;
    Load(scene, addDemonstration);
    return Bench::SecondsPerCall(2000, [&] { scene.Step(); });
}

/// The floor is the same scene without the room. The room's share of a frame is half a millisecond.
void HeadlessFrame(benchmark::State& state, AddDemonstration addDemonstration) {
    constexpr double kBudget = 0.5e-3;
    const Subscription silence = Log::Listen([](const LogLine&) {});
    const Subscription hands = InstallDevice<IHandTracking>(std::make_shared<Devices::SimulatedHands>());
    const double floor = SecondsPerFrame(nullptr);

    Scene scene;
    Load(scene, addDemonstration);
    const double start = Bench::ThreadSeconds();
    for (auto _ : state) scene.Step();
    const double frame = (Bench::ThreadSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["vs_floor"] = frame / floor;
    state.counters["added_us"] = (frame - floor) * 1e6;
    state.counters["share_of_budget"] = (frame - floor) / kBudget;
}

BENCHMARK_CAPTURE(HeadlessFrame, Headset, AddHeadsetDemonstration)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessFrame, Server, AddServerDemonstration)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kivra::App
