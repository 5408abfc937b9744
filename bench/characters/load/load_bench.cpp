// It serves and broadcasts, so run it inside scripts/lan.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/characters/blueprints.h"
#include "app/launch/frame_pacer.h"
#include "app/motion/movements.h"
#include "characters/consumer/skeleton_consumer.h"
#include "engine/scene/scene.h"
#include "host/entry/service_manager.h"
#include "host/values/byte_images.h"
#include "support/measure.h"
#include "support/peers/test_registry.h"
#include "support/peers/test_vision_server.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;

constexpr int kFramesPerSecond = 60;

// Runs on its own thread until asked to stop, and sends one skeleton per person on each tick.
// Persons are one second apart in the dance, so their poses differ.
void StreamDancers(const std::stop_token& stop, Testing::TestVisionServer& velmo, int persons) {
    auto due = std::chrono::steady_clock::now();
    for (int tick = 0; !stop.stop_requested(); ++tick) {
        for (int person = 0; person < persons; ++person) {
            const float seconds = static_cast<float>(tick) / kFramesPerSecond + static_cast<float>(person);
            GRPC::Velmo::SkeletonReply reply;
            reply.set_id(std::to_string(person));
            reply.set_positions(ConvertToByteString(App::JointsOf(App::Dancing(seconds))));
            velmo.Skeletons.Send(reply);
        }
        // Sleeping until an absolute time that moves on by a fixed 16,666 µs keeps the time spent
        // sending from adding up as drift.
        std::this_thread::sleep_until(due += std::chrono::microseconds(1'000'000 / kFramesPerSecond));
    }
}

/// The headless player's loop, with a vision server on a socket that streams that many persons.
void MainThreadLoad(benchmark::State& state) {
    const auto persons = static_cast<int>(state.range(0));
    Testing::TestRegistry registry;
    Testing::TestVisionServer velmo;
    registry.Add(velmo.Descriptor());
    // Declared after the server, so it is destroyed first: it requests the stop and joins before
    // the server it sends through goes away.
    const std::jthread source([&](const std::stop_token& stop) { StreamDancers(stop, velmo, persons); });

    Scene scene;
    Node& runtime = scene.CreateNode("Runtime");
    runtime.AddComponent<ServiceManager>();
    auto& consumer = runtime.AddComponent<SkeletonConsumer>();
    consumer.CharacterBlueprints = {App::CreateCharacterBlueprints(scene)[0]->GetComponent<KivraCharacter>()};
    consumer.MinSkeletonUpdateBeforeBirth = 1;
    consumer.HidePersonMaxSeconds = 0.25f;

    App::FramePacer pacer;
    // With zero persons the first condition is met at once, and only the Controllers count keeps
    // the loop waiting.
    while (std::ssize(consumer.Persons()) < persons || velmo.Controllers.Count() == 0) {
        if (scene.Time().Now > 30) return state.SkipWithError("The persons did not arrive.");
        scene.Step(pacer.WaitForNextFrame());
    }

    double frames = 0;
    // Subscribed after the wait, so skeletons from the warm-up are not counted. For 32 persons the
    // source offers about 32 x 60 = 1,920 a second, which is the figure to compare
    // frames_per_second with.
    const Subscription counting = consumer.OnSkeletonReceived.Subscribe([&](const Skeleton&) { ++frames; });
    const double busyBefore = Bench::ThreadSeconds();
    const double start = scene.Time().Now;
    for (auto _ : state) scene.Step(pacer.WaitForNextFrame());
    const double seconds = scene.Time().Now - start;

    // The loop sleeps in the pacer, so the benchmark's own time mostly shows the frame period.
    // Thread time over scene time gives the load: 0.6 s of work in 6 s is 10 percent.
    state.counters["percent_busy"] = 100 * (Bench::ThreadSeconds() - busyBefore) / seconds;
    state.counters["frames_per_second"] = frames / seconds;
}
BENCHMARK(MainThreadLoad)->Arg(0)->Arg(32)->Iterations(450);

}  // namespace
}  // namespace Kivra::Stage::SDK
